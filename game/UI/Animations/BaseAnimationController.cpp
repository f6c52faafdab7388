/*
 * Drives the show and hide sequence of a panel. In and Out run their start action and then a hook,
 * where a derived panel starts its tweens; those tweens must end in OnInFinish or OnOutFinish. The
 * latter deactivates this panel before it brings in the next.
 */
#include "UI/Animations/BaseAnimationController.h"

#include "engine/tween/Tweens.h"

void BaseAnimationController::RunAction(const std::function<void()>& action) {
  if (!action) return;
  std::function<void()> copy = action;
  copy();
}

void BaseAnimationController::In() {
  gameObject()->SetActive(true);
  RunAction(inStartAction);
  OnInStart();
}

void BaseAnimationController::Out(engine::GameObject* nextPanel) {
  RunAction(outStartAction);
  OnOutStart(nextPanel);
}

void BaseAnimationController::OnInFinish() { RunAction(inFinishAction); }

void BaseAnimationController::OnOutFinish(engine::GameObject* nextPanel) {
  // Held as a Ref because outFinishAction may destroy the next panel, which would leave the raw
  // pointer dangling.
  engine::Ref<engine::GameObject> next(nextPanel);
  gameObject()->SetActive(false);
  RunAction(outFinishAction);
  if (engine::GameObject* go = next.Get()) {
    if (auto* panel = go->GetComponent<BaseAnimationController>()) panel->In();
  }
}

std::function<void()> BaseAnimationController::Guarded(std::function<void()> fn) {
  engine::Ref<BaseAnimationController> self(this);
  return [self, fn = std::move(fn)] {
    if (self) fn();
  };
}

std::function<void()> BaseAnimationController::FinishOut(engine::GameObject* nextPanel) {
  engine::Ref<BaseAnimationController> self(this);
  engine::Ref<engine::GameObject> next(nextPanel);
  // Both Refs are resolved when the completion runs, not when it is created.
  return [self, next] {
    if (BaseAnimationController* s = self.Get()) s->OnOutFinish(next.Get());
  };
}

engine::Tween BaseAnimationController::SlideTo(const engine::Ref<engine::RectTransform>& element, glm::vec2 to,
                                               float delay, std::function<void()> done) {
  engine::RectTransform* rect = element.Get();
  if (!rect) {
    // Runs before SlideTo returns, so a caller must have set up whatever `done` relies on
    // beforehand.
    if (done) done();
    return {};
  }
  engine::Tween tween = engine::Tweens::AnchoredPosition(*rect, to, _duration);
  tween.SetEase(_easeType).SetDelay(delay);
  if (done) tween.OnComplete(Guarded(std::move(done)));
  return tween;
}
