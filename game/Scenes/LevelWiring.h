#pragma once

class EnemyManager;
class GameManager;
class LevelGemBar;
class PetController;
class PlayerController;
class PlayerHealth;
class ThemeController;

/// The one place where the level loop's six announcements meet their listeners, and where the
/// two events that end a level reach the loop. The scene builds the components and hands them
/// over; a component that is not there (nullptr) is skipped. Parts of the game that come later
/// (the in-level display and its music and effects) add their listeners here.
class LevelWiring {
 public:
  struct Scene {
    GameManager* gameManager = nullptr;
    EnemyManager* enemyManager = nullptr;
    ThemeController* themeController = nullptr;
    PlayerController* playerController = nullptr;
    PlayerHealth* playerHealth = nullptr;
    PetController* petController = nullptr;
    LevelGemBar* levelGemBar = nullptr;
  };

  /// Binds, in this order within each announcement:
  ///
  /// | announcement        | listeners                                                          |
  /// |---------------------|--------------------------------------------------------------------|
  /// | onStageReload       | theme Reload; player Reload; pet Reload, ActivePet(true);          |
  /// |                     | enemies CleanUp                                                    |
  /// | onWaitForNewGame    | (none: the main menu is on screen by its own start state)          |
  /// | onLevelReadyToStart | enemies ResetForNewLevel, Resume; player StartPlaying;             |
  /// |                     | pet ActivePetAbility(true); level gem counter ResetForNewLevel     |
  /// | onLevelPassed       | enemies Pause; player EndPlaying; pet ActivePetAbility(false)      |
  /// | onGameOver          | enemies Pause; pet ShowDieVfx, ActivePet(false)                    |
  /// | onSecondChanceStart | enemies Resume; player LifeContinued; pet LifeContinued            |
  ///
  /// and PlayerHealth.onDied -> GameManager.OnPlayerDied, EnemyManager.onAllEnemiesKilled ->
  /// GameManager.OnAllEnemiesKilled. The spawner pauses at game over so that no enemies pile up
  /// behind the revive offer, and goes on when the player continues.
  /// Listeners hold weak handles: a component destroyed before the loop is skipped.
  static void Bind(const Scene& scene);
};
