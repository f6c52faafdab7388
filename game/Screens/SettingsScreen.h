#pragma once

namespace engine {
class Button;
class Engine;
class GameObject;
}  // namespace engine

class SettingAnimationController;
class SettingController;

/// The settings pop-up over the main menu: the sound and vibration switches.
class SettingsScreen {
 public:
  struct Handles {
    engine::GameObject* root = nullptr;
    SettingController* controller = nullptr;
    SettingAnimationController* animation = nullptr;
    engine::Button* close = nullptr;
  };
  static Handles Build(engine::Engine& engine);
};
