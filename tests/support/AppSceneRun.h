#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace player_test {

/// The app's headless set-up around the game scene, on the test world seeded with `seed`: the
/// same systems in the same order, the rewarded-video stand-in on `adPolicy`, the data folder a
/// temporary one, and `shot` (a `--screen` name, or none) staged. A `screenSize` other than zero
/// sets the logical screen, as `--window` would.
class AppSceneRun {
 public:
  AppSceneRun(uint64_t seed, const std::string& shot, const std::string& adPolicy, glm::ivec2 screenSize = {0, 0});
  ~AppSceneRun();

  /// One frame as the app's loop runs it: events, the frame, then what waits for the main thread.
  void Frame();

  storage_test::TempFolder folder;
  TestWorld world;
  engine::Engine engine;
  std::unique_ptr<engine::Platform> platform;

 private:
  bool _sizedScreen = false;
};

}  // namespace player_test
