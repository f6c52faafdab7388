// On a window's own pixels the software renderer draws again only what changed since the last
// frame: a still frame costs no drawing, and a frame after changes looks just as if drawn whole.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SdlGraphics.h"

using engine::Color;
using engine::SdlGraphics;

namespace {

class SdlGraphicsChangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL's offscreen video driver: a window with pixels of its own, shown nowhere.
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video already started with another driver";
    if (SDL_VideoInit("offscreen") != 0) GTEST_SKIP() << SDL_GetError();
    started = true;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window = SDL_CreateWindow("changes", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);
    int software = -1;
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
      SDL_RendererInfo info{};
      if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "software") software = i;
    }
    renderer = SDL_CreateRenderer(window, software, 0);
    ASSERT_NE(renderer, nullptr);
    graphics = std::make_unique<SdlGraphics>(renderer);
    ASSERT_TRUE(graphics->software());
    const std::vector<uint8_t> pixels = [] {
      std::vector<uint8_t> p(16 * 16 * 4);
      for (size_t i = 0; i < p.size(); i += 4) p[i] = static_cast<uint8_t>(i), p[i + 1] = 200, p[i + 3] = 180;
      return p;
    }();
    picture = graphics->CreateTexture(16, 16, pixels);
  }
  void TearDown() override {
    graphics.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (started) SDL_VideoQuit();
  }
  /// A frame: a background, a panel, a moving box and a turned picture, under a clip.
  void Frame(float boxX, float pictureY) {
    graphics->BeginFrame(Color(0.1f, 0.1f, 0.2f));
    graphics->FillRect({0, 0}, {1080, 1920}, Color(0.2f, 0.2f, 0.3f));
    graphics->FillCircle({540, 600}, 300, Color(0, 0.6f, 0.3f, 0.7f));
    graphics->FillRect({boxX, 500}, {boxX + 120, 620}, Color(1, 1, 0, 0.5f));
    graphics->PushClip({0, 0}, {1080, 1200});
    const glm::vec2 turned[4] = {{400, pictureY}, {600, pictureY + 50}, {550, pictureY + 250}, {350, pictureY + 200}};
    graphics->DrawTexture(picture, turned, Color(1, 1, 1), {0, 0, 1, 1});
    const glm::vec2 upright[4] = {{100, pictureY}, {260, pictureY}, {260, pictureY + 160}, {100, pictureY + 160}};
    graphics->DrawTexture(picture, upright, Color(1, 0.5f, 1, 0.9f), {0, 0, 1, 1});
    graphics->PopClip();
    graphics->EndFrame();
  }
  std::vector<uint32_t> Pixels() const {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    std::vector<uint32_t> out(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        out[static_cast<size_t>(y) * s->w + x] = static_cast<const uint32_t*>(s->pixels)[y * s->pitch / 4 + x];
    return out;
  }
  bool started = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlGraphics> graphics;
  engine::TextureId picture = 0;
};

TEST_F(SdlGraphicsChangesTest, AStillFrameDrawsNothingAndAChangedOneLooksAsIfDrawnWhole) {
  Frame(100, 900);
  EXPECT_EQ(graphics->redrawnPixels(), 540u * 960u);  // the first frame: all of it
  Frame(100, 900);
  EXPECT_EQ(graphics->redrawnPixels(), 0u);
  const struct { float boxX, pictureY; } steps[] = {{130, 900}, {130, 940}, {700, 1100}, {700, 1100}, {90, 300}};
  for (const auto& s : steps) {
    Frame(s.boxX, s.pictureY);
    EXPECT_LT(graphics->redrawnPixels(), 540u * 960u / 2) << s.boxX << "," << s.pictureY;
    const std::vector<uint32_t> changed = Pixels();
    graphics->SetRedrawChangesOnly(false);
    Frame(s.boxX, s.pictureY);
    graphics->SetRedrawChangesOnly(true);
    const std::vector<uint32_t> whole = Pixels();
    size_t differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += (whole[i] & 0xFFFFFF) != (changed[i] & 0xFFFFFF);
    EXPECT_EQ(differing, 0u) << s.boxX << "," << s.pictureY;
    Frame(s.boxX, s.pictureY);  // after a frame drawn whole, the same again draws all once more
  }
}

}  // namespace
