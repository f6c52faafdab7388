#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"

using namespace engine;

namespace {

// Keeps every notification in order rather than just the last state, so that a repeated pause
// shows up as an extra entry.
class PauseProbe : public Component {
 public:
  void OnApplicationPause(bool paused) override { events.push_back(paused); }
  std::vector<bool> events;
};

void AddScene(Engine& engine, Color background) {
  GameObject* cam = engine.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 0, -10});
  Camera* camera = cam->AddComponent<Camera>();
  // Half the view's height in units. On a surface 1920 pixels high that gives 1920 / 10 = 192
  // pixels per unit, so the disc of radius 1 is drawn with a radius of 192 pixels.
  camera->orthographicSize = 5;
  camera->backgroundColor = background;
  engine.CreateObject("disc")->AddComponent<ShapeRenderer>(Shape2D::Circle(1.0f), Color(1, 0, 0));
}

void PushWindowEvent(Uint8 what) {
  // Zeroes the other members, windowID included, so these events name no window, unlike the mouse
  // presses below. SDL copies the event into its queue, so a local one will do.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  SDL_PushEvent(&e);
}

// The process id and the test's name keep parallel runs from sharing a file. Call it only from a
// running test, because current_test_info() is null outside one.
std::filesystem::path TempFile(const char* name) {
  return std::filesystem::temp_directory_path() /
         (std::string("splitfire-") + std::to_string(getpid()) + "-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name);
}

}  // namespace

TEST(PlatformTest, HeadlessRunsFixedFramesThroughTheWholeLoop) {
  Engine engine;
  HeadlessPlatform platform;
  platform.Install(engine);
  EXPECT_EQ(Graphics::Current(), &platform.graphics());
  EXPECT_EQ(&AudioBackend::Current(), &platform.audio());
  EXPECT_NE(engine.GetSystem<InputSystem>(), nullptr);
  EXPECT_NE(engine.GetSystem<RenderSystem>(), nullptr);
  EXPECT_NE(engine.GetSystem<AudioSystem>(), nullptr);
  AddScene(engine, Color(0, 0, 1));

  EXPECT_EQ(platform.Run(engine, 6), 0);
  EXPECT_EQ(engine.frameCount(), 6);
  // Six fixed frames of 1/60 s make 0.1 s, however long the run really took.
  EXPECT_NEAR(engine.time(), 0.1, 1e-5);
  EXPECT_EQ(platform.headlessGraphics().clearColor(), Color(0, 0, 1));
  // One disc gives one call although six frames were drawn, so the list covers the last frame
  // only.
  ASSERT_EQ(platform.headlessGraphics().calls().size(), 1u);

  engine.RequestQuit();
  EXPECT_EQ(platform.Run(engine), 0);  // returns at once when quitting
  EXPECT_EQ(engine.frameCount(), 6);
}

// A run nobody watches ticks every frame as usual but submits nothing to draw.
TEST(PlatformTest, HeadlessWithoutDrawingTicksButSubmitsNothing) {
  Engine engine;
  PlatformOptions options;
  options.headlessDrawing = false;
  HeadlessPlatform platform(options);
  platform.Install(engine);
  // The scene does have something to draw, so the empty call list below comes from the option.
  AddScene(engine, Color(0, 0, 1));
  EXPECT_EQ(platform.Run(engine, 3), 0);
  EXPECT_EQ(engine.frameCount(), 3);
  EXPECT_FALSE(platform.graphics().drawsFrames());
  EXPECT_TRUE(platform.headlessGraphics().calls().empty());
  EXPECT_EQ(platform.frameStats().frames, 3);
}

TEST(PlatformTest, FrameStatsLeaveTheFirstFrameOutOfTheSlowest) {
  FrameStats stats;
  const double times[] = {120.0, 4.0, 17.0, 9.0, 30.0, 2.0};
  // The second value is the processor's share of the frame, half of the total here.
  for (double ms : times) stats.Add(ms, ms / 2);
  EXPECT_EQ(stats.frames, 6);
  EXPECT_EQ(stats.firstMs, 120.0);
  EXPECT_EQ(stats.slowestMs, 30.0);
  // Counted from zero: 30 ms is the fifth entry.
  EXPECT_EQ(stats.slowestFrame, 4);
  EXPECT_EQ(stats.slowFrames, 2);  // 17 and 30 ms; the first frame is not counted
  // Half of 30 ms. The first frame's 60 ms is left out here as well.
  EXPECT_EQ(stats.slowestCpuMs, 15.0);
}

TEST(PlatformTest, HeadlessCannotTakeAScreenshot) {
  Engine engine;
  PlatformOptions options;
  options.screenshotPath = TempFile("none.png").string();
  HeadlessPlatform platform(options);
  platform.Install(engine);
  LogCapture log;
  // The frame itself runs, but a screenshot that was asked for and not written makes the exit code
  // 1.
  EXPECT_EQ(platform.Run(engine, 1), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Screenshot not written"));
  EXPECT_FALSE(std::filesystem::exists(options.screenshotPath));
}

TEST(PlatformTest, TheBackendsAreUninstalledWithThePlatform) {
  {
    // Declared before the engine, so it is destroyed after it and the backends outlive the
    // engine's systems. The other headless tests declare them the other way round, so both orders
    // are exercised.
    HeadlessPlatform platform;
    Engine engine;
    platform.Install(engine);
  }
  EXPECT_EQ(Graphics::Current(), nullptr);
  AudioBackend::Current().Stop(12345);  // the built-in silent backend: harmless
}

// Auto draws on the processor only where there is no graphics device to draw with (a run that
// takes a screenshot too: it shows what the window shows); an explicit choice always stands.
TEST(PlatformTest, TheRendererChoiceComesOutByTheMachine) {
  struct Case {
    const char* name;
    bool device;
    RendererChoice expected;
  };
  const Case cases[] = {
      {"auto", false, RendererChoice::Software},
      {"auto", true, RendererChoice::Accelerated},
      {"accelerated", false, RendererChoice::Accelerated},
      {"software", true, RendererChoice::Software},
  };
  for (const Case& c : cases) {
    auto choice = ParseRendererChoice(c.name);
    ASSERT_TRUE(choice) << c.name;
    EXPECT_EQ(ResolveRenderer(*choice, c.device), c.expected) << c.name << " device " << c.device;
  }
  for (const char* bad : {"", "Software", "opengl", "gpu"}) EXPECT_FALSE(ParseRendererChoice(bad)) << bad;
}

// Opens a real SDL window for each test. Input is static state shared by all tests, so it is reset
// before and after, and a touch left by one test cannot reach the next.
class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    platform = std::make_unique<SdlPlatform>(options);
    // Failing to open is an expected outcome on a machine without a display, so its messages are
    // kept off the test output.
    Log::SetStderrEnabled(false);
    bool ok = platform->Open();
    Log::SetStderrEnabled(true);
    // Returns from SetUp and skips the test body. TearDown still runs, so it has to cope with a
    // platform that was never installed.
    if (!ok) GTEST_SKIP() << "no video driver";
    platform->Install(engine);
  }
  void TearDown() override {
    platform.reset();
    Input::Reset();
  }
  Engine engine;
  PlatformOptions options;
  std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlPlatformTest, MinimisingOrLosingFocusPausesTheApplication) {
  auto* probe = engine.CreateObject("probe")->AddComponent<PauseProbe>();
  platform->RunFrame(engine);  // whatever the window system says on opening
  probe->events.clear();

  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  platform->RunFrame(engine);
  EXPECT_EQ(probe->events, (std::vector<bool>{true}));
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  platform->RunFrame(engine);
  EXPECT_EQ(probe->events, (std::vector<bool>{true, false}));

  // Focus loss pauses and ends the press that was in progress; regaining focus resumes.
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.windowID = platform->windowId();
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 10;  // window points; the renderer maps them to the logical surface
  press.button.y = 10;
  SDL_PushEvent(&press);
  platform->RunFrame(engine);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_NEAR(Input::GetTouch(0).position.x, 20, 2);
  // The default 540 by 960 window shows the 1080 by 1920 surface at half scale, so 10 points
  // become 20 pixels. Window y runs down and screen y runs up, hence 1920 - 20.
  EXPECT_NEAR(Input::GetTouch(0).position.y, 1920 - 20, 2);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // no second notification
  platform->RunFrame(engine);
  EXPECT_EQ(probe->events, (std::vector<bool>{true, false, true}));
  // The cancelled touch stays listed for this frame, so that game code can see how it ended.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  platform->RunFrame(engine);
  EXPECT_EQ(probe->events, (std::vector<bool>{true, false, true, false}));
}

TEST_F(SdlPlatformTest, ClosingTheWindowAsksTheEngineToQuit) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // The limit of 100 frames only keeps a missed quit from running forever. The frame count below
  // shows that the event ended the run.
  EXPECT_EQ(platform->Run(engine, 100), 0);
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_LE(engine.frameCount(), 1);
}

TEST_F(SdlPlatformTest, ScreenshotShowsTheLastFrameAsTheWindowShowsIt) {
  AddScene(engine, Color(0, 0, 1));
  std::filesystem::path file = TempFile("shot.png");
  platform.reset();
  options.screenshotPath = file.string();
  platform = std::make_unique<SdlPlatform>(options);
  ASSERT_TRUE(platform->Open());
  platform->Install(engine);
  ASSERT_EQ(platform->Run(engine, 2), 0);

  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(shot, nullptr);
  const glm::ivec2 size = platform->drawableSize();  // the window's pixels, not the logical size
  EXPECT_EQ(shot->w, size.x);
  EXPECT_EQ(shot->h, size.y);
  const float scale = static_cast<float>(size.x) / 1080.0f;
  auto pixel = [&](float x, float y) {
    const int px = static_cast<int>(x * scale), py = static_cast<int>(y * scale);
    const auto* p = static_cast<const uint8_t*>(shot->pixels) + py * shot->pitch + px * 4;
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
  };
  EXPECT_EQ(pixel(540, 960), Color(1, 0, 0));  // the disc (radius 192 points) in the middle
  EXPECT_EQ(pixel(540 + 150, 960), Color(1, 0, 0));
  EXPECT_EQ(pixel(540 + 250, 960), Color(0, 0, 1));  // background beyond it
  EXPECT_EQ(pixel(5, 5), Color(0, 0, 1));
  SDL_FreeSurface(shot);
  std::filesystem::remove(file);
}

TEST_F(SdlPlatformTest, AWindowFrameIsNotKeptSoAScreenshotNeedsAKeptOne) {
  AddScene(engine, Color(0, 0, 1));
  std::filesystem::path file = TempFile("unkept.png");
  platform->RunFrame(engine);  // drawn straight to the window, nothing kept
  Log::SetStderrEnabled(false);
  EXPECT_FALSE(platform->graphics().SaveScreenshot(file.string()));
  Log::SetStderrEnabled(true);
  EXPECT_FALSE(std::filesystem::exists(file));
  platform->graphics().KeepFrames(true);
  platform->RunFrame(engine);
  EXPECT_TRUE(platform->graphics().SaveScreenshot(file.string()));
  std::filesystem::remove(file);
}

TEST_F(SdlPlatformTest, PointsInALetterboxedWindowMapToTheLogicalSurface) {
  SDL_Window* window = SDL_GetWindowFromID(platform->windowId());
  SDL_SetWindowSize(window, 1000, 960);  // too wide: 230-point bars left and right
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  // A window manager may refuse the size, and the bar widths worked out for 1000 by 960 would then
  // be wrong.
  if (w != 1000 || h != 960) GTEST_SKIP() << "the window system kept its own size";
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.windowID = platform->windowId();
  press.button.button = SDL_BUTTON_LEFT;
  // The scale is 960 / 1920 = 0.5, so the surface is 540 points wide and starts at (1000 - 540) /
  // 2 = 230. Ten points further in is logical x = 20.
  press.button.x = 230 + 10;
  press.button.y = 10;
  SDL_PushEvent(&press);
  platform->RunFrame(engine);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_NEAR(Input::GetTouch(0).position.x, 20, 1);
  EXPECT_NEAR(Input::GetTouch(0).position.y, 1920 - 20, 1);
}
