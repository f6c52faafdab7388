// The window draws on SDL's software renderer where there is no graphics device, through quick
// paths of its own (pictures scaled once and copied, shapes as rows of pixels); elsewhere an
// accelerated renderer is given triangles. A player must see the same screens either way: the
// screens are drawn both ways and their pixels compared (a seam across nine-sliced art, a gap
// or a doubled row between two slices, shows as a line of pixels that differ).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Game/UserDataLoader.h"
#include "Scenes/GameScene.h"
#include "Screens/Staging/ScreenStaging.h"
#include "Tools/ResourceLoader.h"
#include "UI/SignInController.h"
#include "UserData/PlayData.h"
#include "UserData/UserDataBundle.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlGraphics.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "support/TestWorld.h"

namespace {

struct Frame {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  uint32_t At(size_t i) const { return uint32_t{rgba[4 * i]} << 16 | uint32_t{rgba[4 * i + 1]} << 8 | rgba[4 * i + 2]; }
  size_t size() const { return rgba.size() / 4; }
};

/// A screen opened as `--screen` opens it, drawn for `frames` frames in a (hidden) window of
/// `size` with the software or the accelerated renderer, as the game's window draws; the last
/// frame as the window shows it. Empty when the renderer is not there.
Frame DrawScreen(const std::string& screen, glm::ivec2 size, bool accelerated, int frames, bool collectedToday) {
#if defined(__SANITIZE_ADDRESS__)
  // The OpenGL driver keeps what it allocates at load for the life of the process and is unloaded
  // with the window, so the leak checker sees it as lost from an unknown module: not ours to free.
  std::optional<__lsan::ScopedDisabler> driverAllocations;
  if (accelerated) driverAllocations.emplace();
#endif
  Frame out;
  TestWorld world(7);
  engine::Input::Reset();
  // As the game's window opens them: the software renderer on the window's own pixels.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window =
      SDL_CreateWindow("agreement", 0, 0, size.x, size.y, SDL_WINDOW_HIDDEN | (accelerated ? SDL_WINDOW_OPENGL : 0));
  if (!window) return out;
  int software = -1;
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "software") software = i;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(
      window, accelerated ? -1 : software, (accelerated ? SDL_RENDERER_ACCELERATED : 0) | SDL_RENDERER_TARGETTEXTURE);
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
      ((info.flags & SDL_RENDERER_SOFTWARE) != 0) == accelerated) {
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return out;
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  engine::Screen::SetSize(engine::Screen::SizeForWindow({w, h}));
  {
    engine::SdlGraphics graphics(renderer);
    engine::Graphics::SetCurrent(&graphics);
    {
      engine::Engine engine;
      engine.AddSystem<engine::InputSystem>();
      engine.AddSystem<engine::RenderSystem>();
      engine.AddSystem<engine::PhysicsWorld2D>();
      engine::TweenSystem::Of(engine);
      engine.AddSystem<engine::UISystem>();
      ResourceLoader::SetAssetRoot(SPLITFIRE_ASSET_DIR);
      RegisterScenes(engine);
      UserDataBundle::instance().LoadAll(UserDataLoader::Config{}.dataVersion);
      PlayData::instance()->guide = 1;
      PlayData::instance()->SetGemBalance(0);  // every price out of reach: the dimmed buttons
      ScreenStaging::requested = screen;
      engine.LoadSceneImmediate(kGameSceneIndex);
      for (int i = 0; i < frames; ++i) {
        if (collectedToday && i == 1) {
          // Today (the test clock's Monday) collected: its tile shows the collected look.
          PlayData::instance()->receivedSignInAward[0] = 1;
          if (engine::GameObject* panel = engine.Find("SignInPanel"))
            if (auto* signIn = panel->GetComponent<SignInController>()) signIn->InitSignIn();
        }
        graphics.KeepFrames(i == frames - 1);
        engine::Camera* camera = engine::Camera::main();
        graphics.BeginFrame(camera ? camera->backgroundColor : engine::Color::Black());
        engine.Tick(1.0f / 60.0f);
        graphics.EndFrame();
        engine::MainThread::RunPending();
      }
      out.width = graphics.keptSize().x;
      out.height = graphics.keptSize().y;
      out.rgba = graphics.keptPixels();
      for (engine::GameObject* root : engine.RootObjects()) engine.Destroy(root);
      engine.Tick(0.0f);
      engine::MainThread::RunPending();
    }
    engine::Graphics::SetCurrent(nullptr);
  }
  ScreenStaging::requested.clear();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  engine::Input::Reset();
  engine::Screen::SetSize({0, 0});
  return out;
}

int ChannelDifference(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 24; shift += 8)
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
  return most;
}

class RendererAgreementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL's offscreen video driver draws windows nowhere, and offers OpenGL where the machine
    // has it (a processor-drawn one will do): both renderers without a display.
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video already started with another driver";
    if (SDL_VideoInit("offscreen") != 0) GTEST_SKIP() << SDL_GetError();
    started = true;
  }
  void TearDown() override {
    if (started) SDL_VideoQuit();
  }
  bool started = false;
};

// Filtering rounds a level here and there, and the edges of shapes and letters fall a pixel
// apart: a pixel in a thousand may differ from every pixel around it. A seam is a line of them.
TEST_F(RendererAgreementTest, TheQuickPathsDrawTheScreensAsTrianglesDo) {
  struct Case {
    const char* screen;
    glm::ivec2 window;
    int frames;
    bool collectedToday;
  };
  const Case cases[] = {
      {"", {540, 960}, 150, false},                 // the main menu, its play button pulsing
      {"upgrades-income", {540, 960}, 120, false},  // price buttons dimmed: no gems
      {"sign-in", {540, 960}, 90, true},            // today's tile collected
      {"upgrades", {1080, 2340}, 120, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("screen '") + c.screen + "' at " + std::to_string(c.window.x) + "x" +
                 std::to_string(c.window.y));
    const Frame quick = DrawScreen(c.screen, c.window, false, c.frames, c.collectedToday);
    const Frame triangles = DrawScreen(c.screen, c.window, true, c.frames, c.collectedToday);
    ASSERT_FALSE(quick.rgba.empty()) << "the software renderer";
    if (triangles.rgba.empty()) GTEST_SKIP() << "no accelerated renderer here";
    ASSERT_EQ(quick.width, triangles.width);
    ASSERT_EQ(quick.height, triangles.height);
    // Where the accelerated renderer's picture is flat (no edge of a shape or a letter within a
    // pixel, which the two filter differently), the software one must show the same colour: a
    // seam through flat art is a line of pixels that does not.
    std::vector<int> off(quick.size());
    for (int y = 1; y + 1 < quick.height; ++y)
      for (int x = 1; x + 1 < quick.width; ++x) {
        const size_t i = static_cast<size_t>(y) * quick.width + x;
        int edge = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            edge = std::max(edge, ChannelDifference(triangles.At(i), triangles.At(i + dx + dy * quick.width)));
        off[i] = edge <= 6 ? ChannelDifference(quick.At(i), triangles.At(i)) : 0;
      }
    const size_t differing = std::count_if(off.begin(), off.end(), [](int d) { return d > 24; });
    EXPECT_LE(differing, quick.size() / 1000) << "pixels that differ by more than 24 levels";
    // Rows and columns of differing pixels side by side are what a seam is.
    int longestRun = 0;
    for (int pass = 0; pass < 2; ++pass) {
      const int lines = pass == 0 ? quick.height : quick.width, along = pass == 0 ? quick.width : quick.height;
      for (int l = 0; l < lines; ++l) {
        int run = 0;
        for (int k = 0; k < along; ++k) {
          const int x = pass == 0 ? k : l, y = pass == 0 ? l : k;
          run = off[static_cast<size_t>(y) * quick.width + x] > 12 ? run + 1 : 0;
          longestRun = std::max(longestRun, run);
        }
      }
    }
    EXPECT_LT(longestRun, 16) << "a line of differing pixels";
    if (const char* dump = std::getenv("SPLITFIRE_DUMP_AGREEMENT")) {
      // SPLITFIRE_DUMP_AGREEMENT=/tmp/agree- saves both frames and where they differ, to look at.
      static int n = 0;
      ++n;
      for (int k = 0; k < 3; ++k) {
        std::vector<uint32_t> px(quick.size());
        for (size_t i = 0; i < px.size(); ++i)
          px[i] = 0xFF000000u | (k == 2 ? (off[i] > 12 ? 0xFF0000u : quick.At(i) >> 2 & 0x3F3F3Fu)
                                        : (k == 0 ? quick : triangles).At(i));
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), quick.width, quick.height, 32,
                                                               quick.width * 4, SDL_PIXELFORMAT_ARGB8888);
        IMG_SavePNG(shot, (dump + std::to_string(n) +
                           (k == 0   ? "-software"
                            : k == 1 ? "-accelerated"
                                     : "-differ") +
                           ".png")
                              .c_str());
        SDL_FreeSurface(shot);
      }
    }
  }
}

}  // namespace
