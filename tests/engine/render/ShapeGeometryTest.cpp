/*
 * Checks that a kept outline is rebuilt only when its shape or detail changes, that its triangles
 * cover it, and that drawing from it gives the same calls as drawing without it. Outline() comes
 * first, since triangles() belongs to the outline last asked for. The two area helpers measure the
 * outline and its triangles independently, so they can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/HeadlessGraphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeGeometry.h"

using namespace engine;

namespace {
// Shoelace formula: sums the cross products of neighbouring points, with the modulo joining the
// last to the first. The absolute value makes the winding direction irrelevant.
float Area(const std::vector<glm::vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const glm::vec2 &u = p[i], &v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return std::fabs(a) * 0.5f;
}
// Adds the triangles' areas without sign, so an overlap raises the sum above the outline's area
// and a gap lowers it. Indices are read in threes.
float TriangleArea(const std::vector<glm::vec2>& p, const std::vector<int>& t) {
  float a = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    glm::vec2 u = p[static_cast<size_t>(t[i + 1])] - p[static_cast<size_t>(t[i])];
    glm::vec2 v = p[static_cast<size_t>(t[i + 2])] - p[static_cast<size_t>(t[i])];
    a += std::fabs(u.x * v.y - u.y * v.x) * 0.5f;
  }
  return a;
}
}  // namespace

TEST(ShapeGeometryTest, TheOutlineIsKeptUntilTheShapeOrItsDetailChanges) {
  ShapeGeometry g;
  Shape2D box = Shape2D::RoundedRect({2, 1}, 0.3f);
  // A copy, so the builds that follow cannot change the size compared at the end.
  const std::vector<glm::vec2> first = g.Outline(box, 4);
  g.Outline(box, 4);
  EXPECT_EQ(g.builds(), 1);
  g.Outline(box, 6);  // drawn bigger: more detail
  EXPECT_EQ(g.builds(), 2);
  box.size = {3, 1};
  g.Outline(box, 6);
  EXPECT_EQ(g.builds(), 3);
  Shape2D star = Shape2D::Polygon({{0, 1}, {0.2f, 0.2f}, {1, 0}, {0.2f, -0.2f}, {0, -1}, {-0.2f, -0.2f}, {-1, 0}});
  g.Outline(star, 0);
  star.points[0].y = 2;  // a moved point is a new shape
  g.Outline(star, 0);
  EXPECT_EQ(g.builds(), 5);
  // Each of the four corners gives detail + 1 points, so detail 6 makes 28.
  EXPECT_EQ(g.Outline(box, 6).size(), 4u * 7u);
  EXPECT_NE(first.size(), g.Outline(box, 6).size());
}

TEST(ShapeGeometryTest, TheTrianglesFillEachKindOfOutlineExactly) {
  const Shape2D shapes[] = {
      Shape2D::Circle(0.5f, {0.2f, 0}),
      Shape2D::RoundedRect({2, 1}, 0.3f),
      Shape2D::RoundedRect({1, 1}, 0.0f),
      Shape2D::Capsule({0, -1}, {0, 1}, 0.4f),
      Shape2D::Polygon({{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}}),  // concave
  };
  for (const Shape2D& s : shapes) {
    ShapeGeometry g;
    const std::vector<glm::vec2>& outline = g.Outline(s, 8);
    ASSERT_GE(outline.size(), 3u);
    // The concave polygon has area 2.5. A plain fan from its first corner would add up to 2 + 0.5
    // + 1 = 3.5 and fail here.
    EXPECT_NEAR(TriangleArea(outline, g.triangles()), Area(outline), 1e-4f) << static_cast<int>(s.kind);
  }
}

TEST(ShapeGeometryTest, AKeptOutlineDrawsAsTheOneMadeEachTime) {
  HeadlessGraphics direct, kept;
  ShapeGeometry g;
  Frame2D frame;
  frame.origin = {100, 200};
  frame.ax = {40, 0};
  frame.ay = {0, -60};  // not uniform: the circle becomes an outline too
  // Both shapes go through the same g, so the capsule must replace the circle's kept outline.
  for (const Shape2D& s : {Shape2D::Circle(0.5f), Shape2D::Capsule({0, -1}, {0, 1}, 0.4f)}) {
    direct.BeginFrame(Color::Black());
    kept.BeginFrame(Color::Black());
    DrawShape2D(direct, frame, s, Color(1, 0, 0));
    DrawShape2D(kept, frame, s, Color(1, 0, 0), &g);
    ASSERT_EQ(direct.calls().size(), 1u);
    ASSERT_EQ(kept.calls().size(), 1u);
    EXPECT_EQ(kept.calls()[0].kind, direct.calls()[0].kind);
    EXPECT_EQ(kept.calls()[0].pointCount, direct.calls()[0].pointCount);
    EXPECT_EQ(kept.calls()[0].a, direct.calls()[0].a);
    EXPECT_EQ(kept.calls()[0].b, direct.calls()[0].b);
  }
}
