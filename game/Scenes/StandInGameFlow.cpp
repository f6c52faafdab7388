/*
 * Answers the game manager's announcements with delayed calls back to it: a waiting game leads to
 * StartNewGame, a won or lost level to Reset.
 */
#include "Scenes/StandInGameFlow.h"

#include "Game/GameManager.h"

void StandInGameFlow::Attach(GameManager& gameManager) {
  _gameManager = &gameManager;
  // Callbacks hold a Ref and test it, so a call after this component is gone does nothing.
  engine::Ref<StandInGameFlow> self = this;
  gameManager.onWaitForNewGame.Add(
      [self] {
        if (StandInGameFlow* flow = self.Get()) flow->StartCoroutine(flow->StartGameLater());
      },
      this);
  gameManager.onLevelPassed.Add(
      [self] {
        if (StandInGameFlow* flow = self.Get())
          flow->StartCoroutine(flow->ReloadStageLater(flow->afterLevelPassedDelay));
      },
      this);
  gameManager.onGameOver.Add(
      [self] {
        if (StandInGameFlow* flow = self.Get()) flow->StartCoroutine(flow->ReloadStageLater(flow->afterGameOverDelay));
      },
      this);
}

engine::Routine StandInGameFlow::StartGameLater() {
  co_await engine::WaitForSeconds(startDelay);
  // Looked up after the wait, as the manager may have gone meanwhile.
  if (GameManager* gm = _gameManager.Get()) gm->StartNewGame();
}

engine::Routine StandInGameFlow::ReloadStageLater(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  // Reset announces the stage reload and the wait for a new game, which starts the next one.
  if (GameManager* gm = _gameManager.Get()) gm->Reset();
}
