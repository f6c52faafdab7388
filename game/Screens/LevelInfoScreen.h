#pragma once
#include <string>

namespace engine {
class Engine;
class GameObject;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

class BossAppearAnimationController;
class LevelGemBar;
class LevelInfoAnimationController;
class LevelInfoController;
class LevelPassAnimationController;
class PetController;

/// The in-level display: score, the level left as a bar and a percentage, the level badge, the
/// level's gem counter, the pause button and pause overlay, the boss warning banner and the level
/// passed celebration. It leaves two named, empty places for other parts of play to fill: the
/// power-up timers (a column under the pause button) and the pet's cool-down gauge (bottom left).
class LevelInfoScreen {
 public:
  /// Names of the two places, also found by name in the scene.
  static constexpr const char* kPowerUpTimerSlot = "PowerUpTimerSlot";
  static constexpr const char* kPetGaugeSlot = "PetGaugeSlot";

  struct Handles {
    engine::GameObject* root = nullptr;  // the display's panel (inactive until a level starts)
    LevelInfoController* controller = nullptr;
    LevelInfoAnimationController* animation = nullptr;
    BossAppearAnimationController* bossBanner = nullptr;
    LevelPassAnimationController* levelPass = nullptr;
    LevelGemBar* levelGems = nullptr;
    engine::Slider* progress = nullptr;
    engine::Text* score = nullptr;
    engine::Text* percent = nullptr;
    /// The celebration's line; the flow writes the beaten level into it.
    engine::Text* levelPassTitle = nullptr;
    engine::RectTransform* pauseButton = nullptr;
    engine::RectTransform* resumeButton = nullptr;
    /// A column (vertical layout, top-left under the pause button): add one child per timer.
    engine::RectTransform* powerUpTimerSlot = nullptr;
    /// A square bottom left, holding a default round gauge wired to the pet.
    engine::RectTransform* petGaugeSlot = nullptr;
  };

  /// Builds the display on its own canvas, inactive; `pet` feeds the cool-down gauge.
  static Handles Build(engine::Engine& engine, PetController* pet);
};
