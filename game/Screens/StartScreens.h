#pragma once

namespace engine {
class Engine;
}

/// The two short scenes before the game scene: the splash (the title while the permission check
/// answers) and the entry screen (the advice panel for Chinese, a black panel otherwise).
class StartScreens {
 public:
  static constexpr int kSplashSceneIndex = 0;
  static constexpr int kEntrySceneIndex = 2;

  static void BuildSplashScene(engine::Engine& engine);
  static void BuildEntryScene(engine::Engine& engine);
};
