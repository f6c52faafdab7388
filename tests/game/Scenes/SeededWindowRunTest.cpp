#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "Game/GameManager.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"
#include "support/GameSceneRun.h"

namespace {

struct WindowOutcome {
  bool opened = false;
  int64_t frames = 0;
  uint64_t hash = 0;
};

/// The game scene played by the scripted finger through a window, unpaced, with the window frame
/// time given (0: the real time between frames).
WindowOutcome PlayInAWindow(uint64_t seed, float windowFrameTime, int frames) {
  engine::PlatformOptions options;
  options.targetFps = 0;  // no waiting between frames: the test runs as fast as it can
  options.windowFrameTime = windowFrameTime;
  engine::Log::SetStderrEnabled(false);
  engine::SdlPlatform window(options);
  WindowOutcome out;
  out.opened = window.Open();
  if (!out.opened) {
    engine::Log::SetStderrEnabled(true);
    return out;
  }
  {
    player_test::GameSceneRun run(seed, true, &window);
    for (int i = 0; i < frames; ++i) run.Frame();
    out.frames = static_cast<int64_t>(run.engine.frameCount());
    out.hash = run.StateHash();
  }
  engine::Log::SetStderrEnabled(true);
  return out;
}

// A seeded window run steps a fixed frame time: it plays the same game every time, as a headless
// run does, whatever the real time between its frames.
TEST(SeededWindowRunTest, AWindowRunWithAFixedFrameTimeRepeats) {
  constexpr uint64_t kSeed = 20260105;
  constexpr int kFrames = 900;  // the menu, the start of level 1 and a good part of it
  WindowOutcome first = PlayInAWindow(kSeed, 1.0f / 60.0f, kFrames);
  if (!first.opened) GTEST_SKIP() << "no video driver";
  WindowOutcome second = PlayInAWindow(kSeed, 1.0f / 60.0f, kFrames);
  EXPECT_EQ(second.frames, first.frames);
  EXPECT_EQ(second.hash, first.hash);
  // The same frames stepped by the plain test loop (1/60 s ticks, no window) end the same.
  player_test::GameSceneRun plain(kSeed);
  for (int i = 0; i < kFrames; ++i) plain.Frame();
  EXPECT_EQ(plain.StateHash(), first.hash);
}

}  // namespace
