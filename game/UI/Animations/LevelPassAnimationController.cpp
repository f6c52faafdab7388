/*
 * Shows the level-passed panel for a limited time: OnInStart sets a game-clock deadline and turns
 * the per-frame update on, and Update sends the panel out once the deadline has passed.
 */
#include "UI/Animations/LevelPassAnimationController.h"

#include "engine/core/Engine.h"

void LevelPassAnimationController::Awake() {
  CanvasGroupAnimationController::Awake();
  if (engine::RectTransform* r = _scorePanel.Get()) _scorePanelOriginalPosition = r->anchoredPosition();
}

void LevelPassAnimationController::OnInStart() {
  SetEnabled(true);
  // The wait includes the fade-in: an In at 10 s with the default 3 s leaves on the first update
  // after 13 s.
  _timer = engine::Time::time() + _waitTime;
  CanvasGroupAnimationController::OnInStart();
  if (engine::RectTransform* r = _scorePanel.Get()) r->SetAnchoredPosition(_scorePanelEndPosition);
  SlideTo(_scorePanel, _scorePanelOriginalPosition, 0.0f, [this] { _onInFinished.Raise(); });
}

void LevelPassAnimationController::Update() {
  if (_timer < engine::Time::time()) {
    // Switched off before Out, since the deadline stays passed and later frames would call Out
    // again.
    SetEnabled(false);
    Out(_gameOverPanel.Get());
  }
}

void LevelPassAnimationController::OnOutStart(engine::GameObject* nextPanel) {
  CanvasGroupAnimationController::OnOutStart(nextPanel);
  SlideTo(_scorePanel, _scorePanelEndPosition, 0.0f);
}
