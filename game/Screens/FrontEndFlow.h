#pragma once
#include <memory>
#include <string>

#include "Screens/BetweenLevelScreens.h"
#include "Screens/GuideScreen.h"
#include "Screens/LevelInfoScreen.h"
#include "Screens/MainMenuScreen.h"
#include "Screens/PrizeReelScreen.h"
#include "Screens/ResultsScreen.h"
#include "Screens/ReviveScreen.h"
#include "Screens/SettingsScreen.h"
#include "Screens/WalletScreen.h"

namespace engine {
class Engine;
}

class GameEvent;
class GameManager;
class PetController;
class PlayerShooting;

/// The game scene's screens and the flow between them: launch to the main menu, play with the
/// in-level display, the boss banner and the level-passed celebration, the revive offer once per
/// game, the results with their claims and the flight of the gems into the wallet, and back to the
/// menu. The builders make each screen; this wires them to each other and to the level loop.
class FrontEndFlow {
 public:
  struct Scene {
    GameManager* gameManager = nullptr;
    PlayerShooting* shooting = nullptr;
    PetController* pet = nullptr;
    /// World y of the middle of the view (the reward's gems burst from there).
    float viewCentreY = 0.0f;
  };
  struct Screens {
    WalletScreen::Handles wallet;
    LevelInfoScreen::Handles levelInfo;
    MainMenuScreen::Handles menu;
    ResultsScreen::Handles results;
    ReviveScreen::Handles revive;
    PrizeReelScreen::Handles prizeReel;
    SettingsScreen::Handles settings;
    BetweenLevelScreens::Handles betweenLevels;
    /// The first-time guide (none once it is done).
    GuideScreen::Handles guide;
    /// The results' restart event (stage reload, wait for a new game) and the revive's
    /// second-chance event.
    std::shared_ptr<GameEvent> restartEvent;
    std::shared_ptr<GameEvent> secondChanceEvent;
  };

  static Screens Build(engine::Engine& engine, const Scene& scene);
};
