/*
 * Slides the pause button and progress bar between the positions read in Awake and the off-screen
 * ones. In each direction one element leads, the other gets `_delay`, and the finish hangs on the
 * delayed one.
 */
#include "UI/Animations/LevelInfoAnimationController.h"

#include "UI/Animations/GemBarLink.h"

void LevelInfoAnimationController::Awake() {
  BaseAnimationController::Awake();
  if (engine::RectTransform* r = _pauseBtn.Get()) _pauseBtnOriginalPosition = r->anchoredPosition();
  if (engine::RectTransform* r = _progress.Get()) _progressOriginalPosition = r->anchoredPosition();
}

void LevelInfoAnimationController::OnInStart() {
  // Both go off-screen first; on a first In they would otherwise already stand at their targets.
  if (engine::RectTransform* r = _pauseBtn.Get()) r->SetAnchoredPosition(_pauseBtnEndedPosition);
  if (engine::RectTransform* r = _progress.Get()) r->SetAnchoredPosition(_progressEndedPosition);
  SlideTo(_progress, _progressOriginalPosition, 0.0f);
  SlideTo(_pauseBtn, _pauseBtnOriginalPosition, _delay, [this] { OnInFinish(); });
}

void LevelInfoAnimationController::OnOutStart(engine::GameObject* nextPanel) {
  GemBarLink::Out(0.0f);
  SlideTo(_pauseBtn, _pauseBtnEndedPosition, 0.0f);
  SlideTo(_progress, _progressEndedPosition, _delay, FinishOut(nextPanel));
}
