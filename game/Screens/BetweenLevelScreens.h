#pragma once
#include <functional>

#include "Screens/OfflineIncomeScreen.h"
#include "Screens/SignInScreen.h"
#include "Screens/StoreScreen.h"
#include "Screens/UnlockScreen.h"
#include "Screens/UpgradesScreen.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class CollectGemAnimation;
class MainMenuAnimationController;
class PetController;

/// The screens between levels: upgrades, store, sign-in, and the offline-income and unlock
/// pop-ups the main menu runs each time it comes in. Built once per game scene; the menu opens
/// the first three through the panel protocol and gets them back when they close.
class BetweenLevelScreens {
 public:
  struct Handles {
    UpgradesScreen::Handles upgrades;
    StoreScreen::Handles store;
    SignInScreen::Handles signIn;
    OfflineIncomeScreen::Handles offlineIncome;
    UnlockScreen::Handles unlock;
  };

  /// Draws the product pictures, builds the five screens and installs the menu's calls into the
  /// offline income and the unlock pop-ups. `fly` pays rewards into the wallet (made here when
  /// null); `pet` reloads when the active pet changes; `restartStage` runs when the store's
  /// choice changed (may be empty).
  static Handles Build(engine::Engine& engine, CollectGemAnimation* fly, PetController* pet,
                       std::function<void()> restartStage);

  /// Hands the screens back to the menu when they close, and lets the menu open the upgrades on
  /// the tab the player can afford; `startGameTip` is the part of the menu that fades while the
  /// upgrades are over it.
  static void WireMenu(const Handles& screens, engine::GameObject* menu, MainMenuAnimationController* menuAnimation,
                       engine::GameObject* startGameTip = nullptr);
};
