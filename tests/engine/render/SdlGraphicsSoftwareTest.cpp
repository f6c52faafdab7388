// The window backend on SDL's software renderer takes quicker paths (rectangles, rows of pixels,
// pictures scaled and tinted once, the frame's pixels written straight): each must put the
// pixels the general path would. Every case runs both through the renderer and written straight.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/SdlGraphics.h"

using engine::Color;
using engine::SdlGraphics;

namespace {

class SoftwareGraphicsTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, SdlGraphics::kLogicalWidth, SdlGraphics::kLogicalHeight, 32,
                                             SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    // Given the surface, the backend writes its pixels itself.
    graphics = std::make_unique<SdlGraphics>(renderer, GetParam() ? surface : nullptr);
  }
  void TearDown() override {
    graphics.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  /// The pixel at (x, y) as 8-bit RGB.
  std::string At(int x, int y) const {
    Uint8 r, g, b;
    SDL_GetRGB(static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x], surface->format, &r, &g, &b);
    return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
  }
  static bool Near(const std::string& a, const std::string& b) {
    int x[3], y[3];
    if (std::sscanf(a.c_str(), "%d,%d,%d", &x[0], &x[1], &x[2]) != 3) return false;
    if (std::sscanf(b.c_str(), "%d,%d,%d", &y[0], &y[1], &y[2]) != 3) return false;
    for (int i = 0; i < 3; ++i)
      if (std::abs(x[i] - y[i]) > 3) return false;
    return true;
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlGraphics> graphics;
};

TEST_P(SoftwareGraphicsTest, QuickPathsPutThePixelsOfTheShapes) {
  ASSERT_TRUE(graphics->software());
  const engine::TextureId white = graphics->CreateTexture(2, 2, std::vector<uint8_t>(16, 255));
  std::vector<uint8_t> halfLeft = {255, 255, 255, 255, 255, 255, 255, 0, 255, 255, 255, 255, 255, 255, 255, 0};
  const engine::TextureId half = graphics->CreateTexture(2, 2, halfLeft);
  graphics->BeginFrame(Color(1, 1, 1));
  graphics->FillRect({10.6f, 10.6f}, {20.4f, 20.4f}, Color(1, 0, 0));           // pixels 11-19
  graphics->FillRect({100, 10}, {140, 50}, Color(0, 0, 1, 0.5f));               // blended over white
  graphics->FillCircle({300.3f, 300.7f}, 40, Color(0, 1, 0));                   // a disc
  graphics->StrokeCircle({500, 300}, 40, 10, Color(0, 0, 0));                   // a ring 35-45 out
  graphics->FillPolygon({{600, 100}, {700, 100}, {650, 180}}, Color(1, 1, 0));  // convex
  graphics->FillPolygon({{800, 100}, {900, 100}, {850, 130}, {900, 200}, {800, 200}},
                        Color(1, 0, 1));  // concave: the triangles
  const glm::vec2 big[4] = {{100, 600}, {300, 600}, {300, 800}, {100, 800}};
  graphics->DrawTexture(white, big, Color(0, 1, 0), {0, 0, 1, 1});  // scaled up and tinted
  const glm::vec2 faded[4] = {{400, 600}, {600, 600}, {600, 800}, {400, 800}};
  graphics->DrawTexture(white, faded, Color(1, 0, 0, 0.5f), {0, 0, 1, 1});
  const glm::vec2 part[4] = {{700, 600}, {800, 600}, {800, 700}, {700, 700}};
  graphics->DrawTexture(half, part, Color(0, 0, 0), {0, 0, 0.5f, 1});  // the opaque half only
  graphics->EndFrame();

  struct Probe {
    int x, y;
    const char* rgb;
  };
  const Probe probes[] = {
      {10, 15, "255,255,255"},   {11, 15, "255,0,0"},       {19, 19, "255,0,0"},       {20, 15, "255,255,255"},
      {120, 30, "127,127,255"},  {300, 300, "0,255,0"},     {300, 262, "0,255,0"},     {300, 258, "255,255,255"},
      {500, 300, "255,255,255"}, {540, 300, "0,0,0"},       {547, 300, "255,255,255"}, {650, 110, "255,255,0"},
      {602, 170, "255,255,255"}, {810, 110, "255,0,255"},   {880, 130, "255,255,255"}, {850, 190, "255,0,255"},
      {200, 700, "0,255,0"},     {500, 700, "255,127,127"}, {750, 650, "0,0,0"},
  };
  // Blending rounds a level or two differently from blitter to blitter.
  for (const Probe& p : probes) EXPECT_TRUE(Near(At(p.x, p.y), p.rgb)) << At(p.x, p.y) << " at " << p.x << "," << p.y;
}

// A picture drawn into a texture holds premultiplied colour; the software renderer has no blend
// for that, so the backend must hand back straight colour, or translucent parts come out dark.
TEST_P(SoftwareGraphicsTest, APictureDrawnIntoATextureKeepsItsTranslucentColours) {
  const engine::TextureId picture = graphics->RenderToTexture(100, 100, [](engine::Graphics& g) {
    g.FillRect({0, 0}, {100, 100}, Color(1, 0, 0, 0.5f));
  });
  ASSERT_NE(picture, 0u);
  graphics->BeginFrame(Color(1, 1, 1));
  const glm::vec2 quad[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  graphics->DrawTexture(picture, quad, Color(1, 1, 1), {0, 0, 1, 1});
  graphics->EndFrame();
  Uint8 r, g, b;
  SDL_GetRGB(static_cast<const Uint32*>(surface->pixels)[50 * surface->pitch / 4 + 50], surface->format, &r, &g, &b);
  EXPECT_GE(r, 253);  // not 191: half of the premultiplied red
  EXPECT_NEAR(g, 128, 2);
  EXPECT_NEAR(b, 128, 2);
}

// A texture reserved ahead is made a frame after it is asked for (the frame that asks, a screen's
// build, stays light), taken by the first picture of its size, and starts as clear as a new one.
TEST_P(SoftwareGraphicsTest, AReservedTextureServesTheNextPictureOfItsSize) {
  graphics->ReserveTexture(100, 100);
  graphics->BeginFrame(Color(1, 1, 1));
  graphics->EndFrame();
  EXPECT_EQ(graphics->reservedTextures(), 0u);
  graphics->BeginFrame(Color(1, 1, 1));
  graphics->EndFrame();
  ASSERT_EQ(graphics->reservedTextures(), 1u);
  const engine::TextureId other = graphics->RenderToTexture(50, 100, [](engine::Graphics&) {});
  EXPECT_NE(other, 0u);
  EXPECT_EQ(graphics->reservedTextures(), 1u);  // not its size
  const engine::TextureId picture = graphics->RenderToTexture(100, 100, [](engine::Graphics& g) {
    g.FillRect({0, 0}, {50, 100}, Color(1, 0, 0, 0.5f));
  });
  ASSERT_NE(picture, 0u);
  EXPECT_EQ(graphics->reservedTextures(), 0u);
  graphics->BeginFrame(Color(0, 0, 1));
  const glm::vec2 quad[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  graphics->DrawTexture(picture, quad, Color(1, 1, 1), {0, 0, 1, 1});
  graphics->EndFrame();
  EXPECT_TRUE(Near(At(25, 50), "127,0,127")) << At(25, 50);
  EXPECT_EQ(At(75, 50), "0,0,255");  // untouched pixels stay clear
}

// Straight writes and what still goes through the renderer's queue (a concave shape, a turned
// picture) land in the order drawn; a clip holds for both; an opaque picture over the whole
// frame stands in for the clear.
TEST_P(SoftwareGraphicsTest, DrawingKeepsItsOrderAndClips) {
  const engine::TextureId white = graphics->CreateTexture(2, 2, std::vector<uint8_t>(16, 255));
  const engine::TextureId ground =
      graphics->CreateTexture(2, 2, {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255});  // opaque blue
  graphics->BeginFrame(Color(1, 1, 1));
  const glm::vec2 all[4] = {{0, 0}, {1080, 0}, {1080, 1920}, {0, 1920}};
  graphics->DrawTexture(ground, all, Color(1, 1, 1), {0, 0, 1, 1});
  graphics->FillPolygon({{100, 100}, {300, 100}, {200, 150}, {300, 300}, {100, 300}}, Color(1, 0, 0));  // queued
  graphics->FillRect({150, 200}, {250, 250}, Color(0, 1, 0));  // straight, over it
  const glm::vec2 turned[4] = {{500, 100}, {600, 150}, {550, 250}, {450, 200}};
  graphics->DrawTexture(white, turned, Color(1, 1, 0), {0, 0, 1, 1});  // queued
  graphics->FillCircle({525, 175}, 10, Color(0, 0, 0));                // straight, over it
  graphics->PushClip({700, 100}, {800, 200});
  graphics->FillRect({650, 50}, {850, 250}, Color(1, 0, 1));
  graphics->FillPolygon({{650, 300}, {850, 300}, {750, 320}, {850, 400}, {650, 400}}, Color(1, 0, 1));
  graphics->PopClip();
  graphics->EndFrame();
  EXPECT_EQ(At(120, 120), "255,0,0");
  EXPECT_EQ(At(200, 225), "0,255,0");
  EXPECT_EQ(At(540, 190), "255,255,0");
  EXPECT_EQ(At(525, 175), "0,0,0");
  EXPECT_EQ(At(750, 150), "255,0,255");
  for (const auto& [x, y] : {std::pair{680, 150}, std::pair{750, 90}, std::pair{750, 350}, std::pair{20, 1900}})
    EXPECT_EQ(At(x, y), "0,0,255") << x << "," << y;
}

// The scaled, tinted copies are kept: frames that draw the same parts (many slices of one panel
// picture, a pie's strips changing every frame) make no new copies after the first.
TEST_P(SoftwareGraphicsTest, ScaledCopiesOfPicturesAreKeptAcrossFrames) {
  std::vector<uint8_t> rgba(64 * 64 * 4, 255);
  const engine::TextureId panel = graphics->CreateTexture(64, 64, rgba);
  auto frame = [&](float pie) {
    graphics->BeginFrame(Color(0, 0, 0));
    for (int i = 0; i < 9; ++i) {  // nine slices, each its own part and size
      const float x = 100.0f * static_cast<float>(i);
      const glm::vec2 q[4] = {{x, 0}, {x + 50 + i, 0}, {x + 50 + i, 40}, {x, 40}};
      graphics->DrawTexture(panel, q, Color(0.2f, 0.4f, 0.6f), {i / 10.0f, 0, i / 10.0f + 0.1f, 0.5f});
    }
    for (int row = 0; row < 32; ++row) {  // a pie: rows of the picture at its own scale
      const float v = static_cast<float>(row) / 32.0f, width = pie * static_cast<float>(row) / 32.0f;
      const glm::vec2 q[4] = {{100, 500.0f + 4 * row},
                              {100 + 128 * width, 500.0f + 4 * row},
                              {100 + 128 * width, 504.0f + 4 * row},
                              {100, 504.0f + 4 * row}};
      graphics->DrawTexture(panel, q, Color(1, 1, 1), {0, v, width, v + 1.0f / 32.0f});
    }
    graphics->EndFrame();
  };
  frame(0.5f);
  const uint64_t made = graphics->preparedMade();
  for (int i = 0; i < 20; ++i) frame(0.5f + 0.02f * static_cast<float>(i));
  EXPECT_EQ(graphics->preparedMade(), made);
  EXPECT_GT(graphics->preparedBytes(), 0u);
}

// A picture fading in (its tint's alpha rising every frame, as a screen's opening does) is drawn
// from the one copy of its colour, at each frame's alpha.
TEST_P(SoftwareGraphicsTest, AFadingPictureDrawsFromOneCopy) {
  std::vector<uint8_t> rgba(40 * 40 * 4, 255);  // opaque white, drawn tinted and scaled
  const engine::TextureId picture = graphics->CreateTexture(40, 40, rgba);
  uint64_t made = 0;
  for (int i = 0; i <= 10; ++i) {
    const float alpha = static_cast<float>(i) / 10.0f;
    graphics->BeginFrame(Color(0, 0, 0));
    const glm::vec2 q[4] = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
    graphics->DrawTexture(picture, q, Color(1, 0.5f, 0, alpha), {0, 0, 1, 1});
    graphics->EndFrame();
    if (i == 1) made = graphics->preparedMade();
    int r = 0, g = 0, b = 0;
    std::sscanf(At(200, 200).c_str(), "%d,%d,%d", &r, &g, &b);
    EXPECT_NEAR(r, 255 * alpha, 2) << i;
    EXPECT_NEAR(g, 128 * alpha, 2) << i;
    EXPECT_EQ(b, 0) << i;
  }
  EXPECT_EQ(graphics->preparedMade(), made);
}

// A picture whose size is on the move is drawn from the copy it has, stretched as it is drawn,
// rather than from a new copy every frame; once its size holds two frames it gets its exact copy
// and looks just as a picture first shown at that size.
TEST_P(SoftwareGraphicsTest, APictureChangingSizeMakesNoCopyEachFrame) {
  std::vector<uint8_t> rgba(32 * 32 * 4);
  for (int i = 0; i < 32 * 32; ++i) {
    rgba[4 * i] = static_cast<uint8_t>(i % 32 * 8);
    rgba[4 * i + 1] = static_cast<uint8_t>(i / 32 * 8);
    rgba[4 * i + 2] = 128;
    rgba[4 * i + 3] = i % 7 == 0 ? 128 : 255;
  }
  struct Case {
    const char* name;
    glm::vec4 uv;
    Color tint;
  };
  const Case cases[] = {{"whole", {0, 0, 1, 1}, Color(1, 1, 1)},
                        {"tinted part", {0.25f, 0, 0.75f, 1}, Color(1, 0.5f, 0.5f, 0.8f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto frame = [&](SdlGraphics& g, engine::TextureId picture, float size) {
      g.BeginFrame(Color(0, 0, 0));
      const glm::vec2 q[4] = {{100, 100}, {100 + size, 100}, {100 + size, 100 + size}, {100, 100 + size}};
      g.DrawTexture(picture, q, c.tint, c.uv);
      g.EndFrame();
    };
    auto region = [&] {
      std::vector<std::string> pixels;
      for (int y = 90; y < 460; ++y)
        for (int x = 90; x < 460; ++x) pixels.push_back(At(x, y));
      return pixels;
    };
    const engine::TextureId picture = graphics->CreateTexture(32, 32, rgba);
    const uint64_t before = graphics->preparedMade();
    frame(*graphics, picture, 300);  // first shown: an exact copy
    EXPECT_EQ(graphics->preparedMade(), before + 1);
    for (float size = 302; size <= 340; size += 2) {  // growing: stretched from that copy
      frame(*graphics, picture, size);
      const int edge = 100 + static_cast<int>(size);
      EXPECT_NE(At(edge - 2, 200), "0,0,0") << size;
      EXPECT_EQ(At(edge + 1, 200), "0,0,0") << size;
      EXPECT_EQ(At(200, edge + 1), "0,0,0") << size;
    }
    EXPECT_EQ(graphics->preparedMade(), before + 1);
    frame(*graphics, picture, 340);  // the size holds: its own copy, once
    frame(*graphics, picture, 340);
    EXPECT_EQ(graphics->preparedMade(), before + 2);
    const std::vector<std::string> rested = region();
    {
      SdlGraphics fresh(renderer, GetParam() ? surface : nullptr);
      frame(fresh, fresh.CreateTexture(32, 32, rgba), 340);
    }
    const std::vector<std::string> firstShown = region();
    size_t differing = 0;
    for (size_t i = 0; i < rested.size(); ++i) differing += rested[i] != firstShown[i];
    EXPECT_EQ(differing, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(RendererAndStraight, SoftwareGraphicsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Straight") : std::string("ThroughRenderer");
                         });

}  // namespace
