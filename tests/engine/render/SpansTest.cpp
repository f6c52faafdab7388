// Shapes filled as rows of pixels must cover exactly the pixels whose centres are inside, as
// the triangles of the same shape do; checked against a pixel-by-pixel test.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "engine/render/Spans.h"

using engine::PixelSpan;
namespace spans = engine::spans;

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Expands the spans into single pixels, with x1 exclusive. A set would hide a pixel covered twice,
// so the result of each insert is checked as well.
Pixels FromSpans(const std::vector<PixelSpan>& rows) {
  Pixels out;
  for (const PixelSpan& r : rows)
    for (int x = r.x0; x < r.x1; ++x)
      EXPECT_TRUE(out.insert({x, r.y}).second) << "pixel " << x << "," << r.y << " twice";
  return out;
}

// The reference answer: tests the centre of each pixel from -5 to 79 on both axes. A shape
// reaching beyond that range would fail even with correct spans, so new cases have to stay within
// it.
Pixels Brute(const std::function<bool(glm::vec2)>& inside) {
  Pixels out;
  for (int y = -5; y < 80; ++y)
    for (int x = -5; x < 80; ++x)
      if (inside({x + 0.5f, y + 0.5f})) out.insert({x, y});
  return out;
}

// The cross product tells on which side of each edge the point lies, and the point is inside when
// the non-zero signs agree. That works for either winding. A zero, from a point on the edge's
// line, is skipped and so doesn't put the point outside.
bool InsideConvex(const std::vector<glm::vec2>& p, glm::vec2 q) {
  int sign = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
    const float c = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    const int s = c > 0 ? 1 : (c < 0 ? -1 : 0);
    if (s == 0) continue;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

TEST(SpansTest, ConvexPolygonsCoverThePixelsWhoseCentresAreInside) {
  struct Case {
    const char* name;
    std::vector<glm::vec2> points;
  };
  // The first rectangle holds the centres 3.5 to 20.5 across and 5.5 to 29.5 down, so columns 3 to
  // 20 and rows 5 to 29, which makes 450 pixels.
  const Case cases[] = {
      {"upright rectangle off the grid", {{3.3f, 4.6f}, {20.7f, 4.6f}, {20.7f, 30.2f}, {3.3f, 30.2f}}},
      {"the same, the other winding", {{3.3f, 4.6f}, {3.3f, 30.2f}, {20.7f, 30.2f}, {20.7f, 4.6f}}},
      {"thin slanted line", {{2.1f, 3.2f}, {60.3f, 40.9f}, {59.6f, 41.8f}, {1.4f, 4.1f}}},
      {"triangle", {{10.2f, 2.7f}, {40.9f, 50.1f}, {3.6f, 33.3f}}},
      {"hexagon", {{30, 10.4f}, {47.3f, 20.4f}, {47.3f, 40.4f}, {30, 50.4f}, {12.7f, 40.4f}, {12.7f, 20.4f}}},
      {"straight run along an edge", {{5.2f, 5.2f}, {15.2f, 5.2f}, {25.2f, 5.2f}, {25.2f, 15.7f}, {5.2f, 15.7f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PixelSpan> rows;
    ASSERT_TRUE(spans::ConvexPolygon(c.points, rows));
    EXPECT_EQ(FromSpans(rows), Brute([&](glm::vec2 q) { return InsideConvex(c.points, q); }));
  }
}

TEST(SpansTest, ConcaveOrTooFewPointsAreLeftToTheTriangles) {
  std::vector<PixelSpan> rows;
  EXPECT_FALSE(spans::ConvexPolygon({{0, 0}, {20, 0}, {10, 5}, {20, 20}, {0, 20}}, rows));  // a notch
  EXPECT_FALSE(spans::ConvexPolygon({{0, 0}, {20, 0}}, rows));
  EXPECT_TRUE(rows.empty());
  EXPECT_TRUE(spans::ConvexPolygon({{0, 0}, {10, 10}, {20, 20}}, rows)) << "no area: nothing to draw, not an error";
  EXPECT_TRUE(rows.empty());
}

TEST(SpansTest, DiscsAndRingsCoverThePixelsWhoseCentresAreInside) {
  struct Case {
    glm::vec2 center;
    float inner, outer;
  };
  // The second disc is centred on a pixel's centre and its neighbours are 1 away, beyond the
  // radius of 0.8, so it covers a single pixel. The fourth ring is only 0.8 wide, thinner than a
  // pixel.
  const Case cases[] = {{{30.3f, 31.7f}, 0, 20.4f},
                        {{10.5f, 10.5f}, 0, 0.8f},
                        {{40.2f, 35.6f}, 12.3f, 18.9f},
                        {{20, 20}, 9.6f, 10.4f},
                        {{5.1f, 60.2f}, 0, 9.3f}};  // the last one partly off the surface
  for (const Case& c : cases) {
    SCOPED_TRACE("centre " + std::to_string(c.center.x) + " radii " + std::to_string(c.inner) + "-" +
                 std::to_string(c.outer));
    std::vector<PixelSpan> rows;
    if (c.inner == 0)
      spans::Disc(c.center, c.outer, rows);
    else
      spans::Ring(c.center, c.inner, c.outer, rows);
    const Pixels expected = Brute([&](glm::vec2 q) {
      const float d = glm::length(q - c.center);
      // The outer edge is exclusive and the inner one inclusive, so a ring and the disc filling
      // its hole would share no pixel.
      return d < c.outer && d >= c.inner;
    });
    EXPECT_EQ(FromSpans(rows), expected);
  }
  std::vector<PixelSpan> none;
  spans::Ring({10, 10}, 5, 5, none);
  spans::Disc({10, 10}, 0, none);
  EXPECT_TRUE(none.empty());
}

}  // namespace
