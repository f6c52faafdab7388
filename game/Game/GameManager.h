#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"

class SessionStats;

/// The level loop: starts a game and its levels, advances the running level every frame, ends a
/// level as passed or lost, grants the second chance, records every level end in the play record,
/// saves it and uploads the seven profiles. It knows nothing of the spawner, the player, the pet or
/// the screens: the scene binds their handlers to its six announcements.
class GameManager : public engine::Component {
 public:
  /// The stage is to be rebuilt for the next game: theme, character, pet, enemies.
  engine::Event<> onStageReload;
  /// The game waits in the main menu for the player to start.
  engine::Event<> onWaitForNewGame;
  /// A level has been reset and starts now.
  engine::Event<> onLevelReadyToStart;
  /// The running level was won.
  engine::Event<> onLevelPassed;
  /// The player died; raised 1 s after the death.
  engine::Event<> onGameOver;
  /// The player continues the same level after the revive offer.
  engine::Event<> onSecondChanceStart;

  void Start() override;
  void Update() override;

  void Reset();
  void StartNewGame();
  void GoToNextLevel();
  void OnPlayerDied();
  void OnAllEnemiesKilled();
  void StartSecondChance();
  /// Uploads the seven profiles one after another, each awaited before the next. Static, so that
  /// no continuation holds on to a component that may be gone before an upload completes.
  static engine::Task<void> CloudSaveAll();

  bool playerAlive() const { return _playerAlive; }
  SessionStats* runningSession() const { return _runningSession; }

 private:
  void StartNewLevel();
  void LevelPassed();
  void GameOver();
  engine::Routine PauseEnemyOnPlayerDied();
  engine::Routine GameOverring();

  SessionStats* _runningSession = nullptr;
  bool _playerAlive = false;
};
