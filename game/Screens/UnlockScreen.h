#pragma once

namespace engine {
class Button;
class Engine;
class GameObject;
}  // namespace engine

class UnlockSuccessController;

/// The unlock pop-ups the main menu shows when characters, themes or pets are offered: the
/// picture on a round stage, its condition and the video button that unlocks it.
class UnlockScreen {
 public:
  struct Handles {
    engine::GameObject* root = nullptr;
    UnlockSuccessController* controller = nullptr;
    engine::Button* unlock = nullptr;
    engine::Button* close = nullptr;
  };
  static Handles Build(engine::Engine& engine);
};
