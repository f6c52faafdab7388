#include <gtest/gtest.h>

#include "engine/render/Letterbox.h"

using engine::Letterbox;

TEST(LetterboxTest, FitsTheLogicalSurfaceCentredWithWholePixelBars) {
  struct Case {
    glm::ivec2 size;
    float scale;
    glm::vec2 offset;
    bool covers;
  };
  const Case cases[] = {
      {{1080, 1920}, 1.0f, {0, 0}, true},    // the logical size itself
      {{540, 960}, 0.5f, {0, 0}, true},      // the default window
      {{1000, 960}, 0.5f, {230, 0}, false},  // too wide: bars left and right
      {{540, 1201}, 0.5f, {0, 120}, false},  // too tall: bars above and below (rounded down)
      {{2160, 3840}, 2.0f, {0, 0}, true},    // a high-density screen
      {{0, 960}, 1.0f, {0, 0}, true},        // no surface yet: the identity
      {{-5, -5}, 1.0f, {0, 0}, true},
  };
  for (const Case& c : cases) {
    Letterbox box = Letterbox::Fit(c.size);
    EXPECT_FLOAT_EQ(box.scale, c.scale) << c.size.x << "x" << c.size.y;
    EXPECT_EQ(box.offset, c.offset) << c.size.x << "x" << c.size.y;
    if (c.size.x > 0 && c.size.y > 0) {
      EXPECT_EQ(box.Covers(c.size), c.covers) << c.size.x << "x" << c.size.y;
    }
  }
}

TEST(LetterboxTest, WindowPointsMapBackToTheLogicalPointsDrawnThere) {
  Letterbox box = Letterbox::Fit({1000, 960});
  for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(1080, 1920), glm::vec2(540, 960), glm::vec2(-10, 2000)}) {
    glm::vec2 back = box.ToLogical(box.ToSurface(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
  EXPECT_EQ(box.ToSurface({0, 0}), glm::vec2(230, 0));
  EXPECT_EQ(box.ToSurface({1080, 1920}), glm::vec2(770, 960));
}
