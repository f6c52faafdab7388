#pragma once
#include <functional>
#include <string>

namespace engine {
class Button;
class Engine;
class GameObject;
}  // namespace engine

class GuideController;
class MainMenuAnimationController;
class MainMenuController;
class UpgradeAnimationController;
class UpgradeController;

/// The first-time guide over the main menu: while the guide is not done and the first fire-rate
/// upgrade is affordable, the screen dims around the menu's upgrade button, an arrow points at it
/// and a bubble shows the price; the tap opens the upgrades, where the spotlight moves to the
/// fire-rate button, and the second tap buys it. Nothing else can be tapped while it shows.
class GuideScreen {
 public:
  /// What the guide leads through.
  struct Targets {
    MainMenuController* menu = nullptr;
    MainMenuAnimationController* menuAnimation = nullptr;
    engine::Button* upgradeEntry = nullptr;
    UpgradeController* upgrades = nullptr;
    UpgradeAnimationController* upgradesAnimation = nullptr;
    /// Opens the upgrades on a tab (the weapons tab holds the fire-rate button).
    std::function<void(int)> showUpgradeTab;
    /// Not built at all (another screen is staged for a screenshot: the guide would cover it).
    bool leaveOut = false;
    /// Takes the first step by itself a moment after it shows (a screenshot of the second step).
    bool takeFirstStep = false;
  };

  struct Handles {
    /// The canvas object; gone once the guide is done.
    engine::GameObject* root = nullptr;
    /// The guide's own object (inactive while it waits to show).
    GuideController* controller = nullptr;
    /// The two taps: on the upgrade entry, then on the fire-rate button.
    engine::Button* upgradeStep = nullptr;
    engine::Button* fireRateStep = nullptr;
  };

  /// Builds the guide hidden on its own canvas over every screen; none (all null) when the guide
  /// is done already or a target is missing.
  static Handles Build(engine::Engine& engine, const Targets& targets);
};
