// Two frames' drawing calls tell where their pictures can differ: the rectangles must cover
// every call taken out or put in, and nothing else when the rest is the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/DrawList.h"

using engine::DrawCommand;
using engine::DrawList;
using engine::PixelClip;

namespace {

DrawCommand Box(int x, int y, float shade = 1.0f) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Rect;
  c.f[0] = static_cast<float>(x), c.f[1] = static_cast<float>(y), c.f[2] = static_cast<float>(x + 10);
  c.f[3] = static_cast<float>(y + 10);
  c.color = engine::Color(shade, 0, 0);
  c.bounds = PixelClip{x, y, x + 10, y + 10};
  return c;
}

DrawList ListOf(const std::vector<DrawCommand>& commands) {
  DrawList list;
  for (const DrawCommand& c : commands) list.Add(c);
  return list;
}

bool Covers(const std::vector<PixelClip>& rects, const PixelClip& r) {
  for (const PixelClip& k : rects)
    if (k.x0 <= r.x0 && k.y0 <= r.y0 && k.x1 >= r.x1 && k.y1 >= r.y1) return true;
  return false;
}

int64_t Area(const std::vector<PixelClip>& rects) {
  int64_t a = 0;
  for (const PixelClip& r : rects) a += static_cast<int64_t>(r.x1 - r.x0) * (r.y1 - r.y0);
  return a;
}

TEST(DrawListTest, ChangesCoverWhatWasTakenOutOrPutInAndLittleElse) {
  const std::vector<DrawCommand> frame = {Box(0, 0), Box(100, 0), Box(200, 0), Box(300, 0), Box(400, 0)};
  struct Case {
    const char* name;
    std::vector<DrawCommand> after;
    std::vector<PixelClip> covered;  // each must lie inside one rectangle
    int64_t mostArea;
  };
  const Case cases[] = {
      {"the same", frame, {}, 0},
      {"one moved",
       {Box(0, 0), Box(100, 0), Box(200, 50), Box(300, 0), Box(400, 0)},
       {{200, 0, 210, 10}, {200, 50, 210, 60}},
       10 * 60},
      {"one recoloured",
       {Box(0, 0), Box(100, 0, 0.5f), Box(200, 0), Box(300, 0), Box(400, 0)},
       {{100, 0, 110, 10}},
       100},
      {"one put in",
       {Box(0, 0), Box(100, 0), Box(700, 700), Box(200, 0), Box(300, 0), Box(400, 0)},
       {{700, 700, 710, 710}},
       100},
      {"one taken out", {Box(0, 0), Box(100, 0), Box(300, 0), Box(400, 0)}, {{200, 0, 210, 10}}, 100},
      {"two far apart changed",
       {Box(0, 0, 0.5f), Box(100, 0), Box(200, 0), Box(300, 0), Box(400, 0, 0.5f)},
       {{0, 0, 10, 10}, {400, 0, 410, 10}},
       200},
      // The same calls in another order may overlap otherwise: both places are drawn again.
      {"two swapped", {Box(0, 0), Box(200, 0), Box(100, 0), Box(300, 0), Box(400, 0)}, {{100, 0, 110, 10}}, 300},
      {"all gone", {}, {{0, 0, 10, 10}, {400, 0, 410, 10}}, 410 * 10},
  };
  const DrawList before = ListOf(frame);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PixelClip> rects;
    ASSERT_TRUE(DrawList::Changes(before, ListOf(c.after), rects));
    for (const PixelClip& r : c.covered) EXPECT_TRUE(Covers(rects, r)) << r.x0 << "," << r.y0;
    EXPECT_LE(Area(rects), c.mostArea);
  }
}

TEST(DrawListTest, ACallDrawnForOneFrameOnlyIsNeverTheSame) {
  DrawList before = ListOf({Box(0, 0), Box(100, 0)});
  before[1].provisional = true;
  std::vector<PixelClip> rects;
  ASSERT_TRUE(DrawList::Changes(before, ListOf({Box(0, 0), Box(100, 0)}), rects));
  EXPECT_TRUE(Covers(rects, {100, 0, 110, 10}));
  EXPECT_FALSE(Covers(rects, {0, 0, 10, 10}));
}

TEST(DrawListTest, TooManyChangesAskForTheWholeFrame) {
  std::vector<DrawCommand> a, b;
  for (int i = 0; i < 100; ++i) {
    a.push_back(Box(i * 10, 0));
    b.push_back(Box(i * 10, 100));
  }
  std::vector<PixelClip> rects;
  EXPECT_FALSE(DrawList::Changes(ListOf(a), ListOf(b), rects, 50));
  EXPECT_TRUE(DrawList::Changes(ListOf(a), ListOf(b), rects, 512));
}

TEST(DrawListTest, NearbyRectanglesMergeAndManyBecomeFew) {
  std::vector<PixelClip> rects = {{0, 0, 10, 10}, {12, 0, 20, 10}, {500, 500, 510, 510}};
  DrawList::Merge(rects);
  ASSERT_EQ(rects.size(), 2u);
  std::vector<PixelClip> many;
  for (int i = 0; i < 40; ++i) many.push_back({i * 100, 0, i * 100 + 10, 10});
  DrawList::Merge(many);
  EXPECT_LE(many.size(), 8u);
  for (int i = 0; i < 40; ++i) EXPECT_TRUE(Covers(many, {i * 100, 0, i * 100 + 10, 10})) << i;
}

}  // namespace
