#pragma once
#include <memory>

namespace engine {
class Button;
class Engine;
class GameObject;
}  // namespace engine

class GameEvent;
class ResurrectController;
class SettingAnimationController;

/// The revive offer after a lost level, once per game: a countdown ring around a heart and the
/// video button for a second chance; it hands over to the results when the time runs out.
class ReviveScreen {
 public:
  struct Handles {
    engine::GameObject* root = nullptr;
    ResurrectController* controller = nullptr;
    SettingAnimationController* animation = nullptr;
    engine::Button* revive = nullptr;
  };
  /// `results` and `levelInfo` are the panels it hands over to.
  static Handles Build(engine::Engine& engine, engine::GameObject* results, engine::GameObject* levelInfo,
                       std::shared_ptr<GameEvent> secondChance);
};
