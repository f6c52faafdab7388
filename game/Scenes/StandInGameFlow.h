#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

class GameManager;

/// Stands in for the front end until its screens exist: starts a game when the loop waits for
/// one, and after a level ends (won, or lost with game over) reloads the stage so that the next
/// game starts by itself from the play record's level. The real screens replace all of this.
class StandInGameFlow : public engine::Component {
 public:
  ENGINE_CLONEABLE(StandInGameFlow)

  /// Listens to the loop's announcements (call once, when the scene is built).
  void Attach(GameManager& gameManager);

  /// Seconds in the "menu" before a game starts, after a won level and after game over.
  float startDelay = 1.0f;
  float afterLevelPassedDelay = 2.0f;
  float afterGameOverDelay = 1.5f;

 private:
  engine::Routine StartGameLater();
  engine::Routine ReloadStageLater(float seconds);

  engine::Ref<GameManager> _gameManager;
};
