// The game's executable: parses the command line, opens the stores, the window (or the headless
// platform) and the engine's systems, then runs the scenes until the window closes.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "Options.h"
#include "Scenes/GameScene.h"
#include "Screens/AutoPilot/ScreenAutoPilot.h"
#include "Screens/AutoPilot/ScriptedFinger.h"
#include "Screens/RewardedVideoScreen.h"
#include "Screens/Staging/ScreenStaging.h"
#include "Screens/StartScreens.h"
#include "Tools/AudioClips.h"
#include "Tools/ResourceLoader.h"
#include "UserData/PlayData.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/crypto/Sha256.h"
#include "engine/locale/SystemLanguage.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/platform/Platform.h"
#include "engine/sdk/DesktopSdk.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DefaultStores.h"
#include "engine/text/Font.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"

namespace {
// The engine knows no game: the window and the per-user data folder carry this name.
constexpr const char* kGameName = "Splitfire";

// Whether a window would be seen: a display server is named and SDL is not told to draw nowhere.
bool HasVisibleDisplay() {
  // A variable that exists but is empty counts as not set.
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // The driver is tested first because it overrides the display variables: with "dummy" set, a
  // valid DISPLAY still shows nothing.
  if (driver && (std::string(driver) == "dummy" || std::string(driver) == "offscreen")) return false;
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// The closing lines of a headless run: how far it went, on stderr and in the log.
void PrintSummary(int frames) {
  const PlayData* play = PlayData::instance();
  const std::string summary = std::to_string(frames) + " frames, level " +
                              std::to_string(play ? play->currentLevel : 0) + ", wallet " +
                              std::to_string(play ? play->gemBalance() : 0) + " gems";
  engine::Log::Info("Run ended: " + summary);
  std::fprintf(stderr, "splitfire: %s\n", summary.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!options.Parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
    std::fprintf(stderr, "splitfire: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(Options::Usage(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("splitfire %s\n", SPLITFIRE_VERSION);
    return 0;
  }

  if (!options.lang.empty() && !engine::SystemLanguage::SetOverride(options.lang)) {
    std::fprintf(stderr, "splitfire: unknown language '%s' (see --help)\n", options.lang.c_str());
    return 2;
  }
  auto adPolicy =
      engine::ParseRewardPolicy(options.ads.empty() ? (options.headless ? "grant" : "overlay") : options.ads);
  if (!adPolicy) {
    std::fprintf(stderr, "splitfire: unknown ad policy '%s' (see --help)\n", options.ads.c_str());
    return 2;
  }

  // Headless runs are read by scripts and people at a terminal: the problems and a closing
  // summary on stderr, every line in log.txt.
  if (options.headless) engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  engine::DataFolder::SetNames(kGameName, kGameName);
  switch (engine::storage::OpenDefaultStores(options.dataDir)) {
    case engine::storage::StoreState::FolderInUse:
      std::fprintf(stderr,
                   "splitfire: another game is already running on the data folder %s; close it first, or give "
                   "this one a folder of its own with --data-dir DIR\n",
                   engine::DataFolder::Path().c_str());
      return 1;
    case engine::storage::StoreState::NoFolder:
      std::fputs(
          "splitfire: there is no home folder to keep the saves in (HOME is unset, empty or not an absolute "
          "path); give a folder with --data-dir DIR\n",
          stderr);
      return 2;
    default:
      break;
  }
  if (!options.headless && !HasVisibleDisplay()) {
    engine::Log::Warning("No display to show the window on; the game runs unseen (use --headless to run without one)");
  }
  adPolicy->overlayFace = RewardedVideoScreen::Build;
  engine::PublishingSdk::SetCurrent(std::make_shared<engine::DesktopSdk>(*adPolicy));
  ResourceLoader::SetAssetRoot(options.assetDir.empty() ? std::string(SPLITFIRE_ASSET_DIR) : options.assetDir);
  engine::Font::SetAssetFontDirectory(ResourceLoader::AssetRoot() + "/fonts");
  engine::Random random(options.seed.value_or(std::random_device{}()));
  engine::Random::SetCurrent(&random);

  int result = 0;
  {
    engine::Engine engine;
    engine::PlatformOptions platformOptions;
    platformOptions.title = kGameName;
    platformOptions.screenshotPath = options.screenshot;
    platformOptions.frameTimesPath = options.frameTimes;
    platformOptions.headlessDrawing = !options.screenshot.empty();
    if (options.windowWidth > 0) {
      platformOptions.windowWidth = options.windowWidth;
      platformOptions.windowHeight = options.windowHeight;
    }
    // A seeded window run steps a fixed frame time, so that it repeats as a headless one does.
    if (options.seed) platformOptions.windowFrameTime = platformOptions.headlessFrameTime;
    platformOptions.renderer = engine::ParseRendererChoice(options.renderer).value_or(engine::RendererChoice::Auto);
    auto platform = engine::Platform::Create(options.headless, platformOptions);
    if (!platform) {
      engine::Log::Error("Cannot open the game window; try --headless");
      engine::storage::CloseDefaultStores();
      return 1;
    }
    platform->Install(engine);
    AudioClips::Prepare(engine::AudioBackend::Current().audible());
    // The digest library sets itself up on first use (a millisecond and more): do it before
    // the first frame rather than when the game scene first saves.
    engine::crypto::Sha256Hex({});
    engine.AddSystem<engine::PhysicsWorld2D>();
    engine::TweenSystem::Of(engine);
    engine.AddSystem<engine::UISystem>();  // after the platform's render pass: UI draws over the world
    if (options.autoplay) {
      engine.AddSystem<ScriptedFinger>();
      engine.AddSystem<ScreenAutoPilot>();
    }

    ScreenStaging::requested = options.screen;
    RegisterScenes(engine);
    engine.LoadSceneImmediate(StartScreens::kSplashSceneIndex);
    result = platform->Run(engine, options.frames);
    if (options.headless) PrintSummary(platform->frameStats().frames);
  }
  engine::PublishingSdk::SetCurrent(nullptr);
  engine::Random::SetCurrent(nullptr);
  engine::storage::CloseDefaultStores();
  return result;
}
