#pragma once
#include <functional>

namespace engine {
class Button;
class Engine;
class GameObject;
}  // namespace engine

class UnlockSuccessController;
class UpgradeAnimationController;
class UpgradeController;
class UpgradeGuideController;

/// The upgrade screen: a sheet that slides up over the lower screen while the camera moves the
/// player into view, with three tabs (weapons, pet, income). Each upgrade row shows its icon,
/// name, value, the gem price button and the free-by-video button; the pet tab chooses the pet.
class UpgradesScreen {
 public:
  struct Handles {
    /// The panel object (its panel animation and the controller sit on it).
    engine::GameObject* root = nullptr;
    UpgradeController* controller = nullptr;
    UpgradeAnimationController* animation = nullptr;
    UpgradeGuideController* guide = nullptr;
    engine::Button* close = nullptr;
    engine::Button* tabs[3] = {nullptr, nullptr, nullptr};
    /// Opens the screen on a tab (the controller's Show) with that tab lit.
    std::function<void(int)> show;
  };

  /// Builds the screen hidden on its own canvas.
  static Handles Build(engine::Engine& engine, UnlockSuccessController* unlock);
};
