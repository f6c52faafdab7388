/*
 * Fades a panel by tweening the alpha of the opacity group that Awake finds on the panel's own
 * object; the end of each tween triggers the finish step.
 */
#include "UI/Animations/CanvasGroupAnimationController.h"

#include "engine/tween/Tweens.h"

void CanvasGroupAnimationController::Awake() {
  BaseAnimationController::Awake();
  _canvasGroup.Reset(gameObject()->GetComponent<engine::CanvasGroup>());
}

void CanvasGroupAnimationController::OnInStart() {
  engine::CanvasGroup* group = _canvasGroup.Get();
  if (!group) {
    OnInFinish();
    return;
  }
  // Setting 0 first makes each In a full fade, whatever alpha an earlier run left.
  group->SetAlpha(0.0f);
  engine::Tweens::Alpha(*group, 1.0f, _duration).OnComplete(Guarded([this] { OnInFinish(); }));
}

void CanvasGroupAnimationController::OnOutStart(engine::GameObject* nextPanel) {
  engine::CanvasGroup* group = _canvasGroup.Get();
  if (!group) {
    RunAction(outFinishAction);
    return;
  }
  engine::Tweens::Alpha(*group, 0.0f, _duration).OnComplete(FinishOut(nextPanel));
}
