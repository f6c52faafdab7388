#pragma once
#include <memory>

namespace engine {
class Button;
class Engine;
class GameObject;
class RectTransform;
}  // namespace engine

class GameEvent;
class PrizeController;
class ResurrectController;
class SettingAnimationController;
class SettingController;

/// The pop-ups: a dim over everything and a card that grows in. Each builder makes its pop-up
/// hidden on its own canvas and returns its parts.
class PopupScreens {
 public:
  struct Revive {
    engine::GameObject* root = nullptr;
    ResurrectController* controller = nullptr;
    SettingAnimationController* animation = nullptr;
    engine::Button* revive = nullptr;
  };
  /// The revive offer; `results` and `levelInfo` are the panels it hands over to.
  static Revive BuildRevive(engine::Engine& engine, engine::GameObject* results, engine::GameObject* levelInfo,
                            std::shared_ptr<GameEvent> secondChance);

  struct PrizeReel {
    engine::GameObject* root = nullptr;
    PrizeController* controller = nullptr;
    engine::Button* spin = nullptr;
    engine::Button* close = nullptr;
  };
  static PrizeReel BuildPrizeReel(engine::Engine& engine);

  struct Settings {
    engine::GameObject* root = nullptr;
    SettingController* controller = nullptr;
    SettingAnimationController* animation = nullptr;
    engine::Button* close = nullptr;
  };
  static Settings BuildSettings(engine::Engine& engine);
};
