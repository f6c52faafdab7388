/*
 * Takes the upgrade panel through the cycle OutEnd, InStart, InEnd, OutStart and back, moving the
 * main camera and fading the start-game tip along with it. In and Out check and set the state
 * before handing over to the base class. The end of the panel's slide sets the resting state; the
 * camera move and the fades have no say in it.
 */
#include "UI/Animations/UpgradeAnimationController.h"

#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

void UpgradeAnimationController::In() {
  // A call in another state is dropped, not queued, so a second In during the slide cannot restart
  // it.
  if (_state != State_E::OutEnd) return;
  _state = State_E::InStart;
  BaseAnimationController::In();
}

void UpgradeAnimationController::Out(engine::GameObject* nextPanel) {
  if (_state != State_E::InEnd) return;
  _state = State_E::OutStart;
  BaseAnimationController::Out(nextPanel);
}

void UpgradeAnimationController::MoveCamera(glm::vec3 to, bool keepHandle) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::Tween move = engine::Tweens::Move(camera->transform(), to, _cameraAnimationDuration);
  move.SetEase(_cameraAnimationEaseType);
  // Only the opening move is kept; this is the handle OnInStart completes before it starts
  // another.
  if (keepHandle) _tween = move;
}

void UpgradeAnimationController::FadeTip(float to) {
  engine::GameObject* tip = _startGameTip.Get();
  engine::CanvasGroup* group = tip ? tip->GetComponent<engine::CanvasGroup>() : nullptr;
  if (group) engine::Tweens::Alpha(*group, to, _fadeDuration);
}

void UpgradeAnimationController::FadeSelf(float to) {
  if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) engine::Tweens::Alpha(*group, to, _fadeDuration);
}

void UpgradeAnimationController::OnInStart() {
  // A camera move still running from the last opening ends where it was going, so the two moves
  // never fight over the camera.
  _tween.Complete();
  MoveCamera(_cameraUpgradePosition, true);
  FadeTip(0.0f);
  FadeSelf(1.0f);
  engine::RectTransform* panel = _animationPanel.Get();
  if (!panel) {
    // The state has to reach InEnd even without a sliding part, or Out would be refused from then
    // on.
    _state = State_E::InEnd;
    return;
  }
  panel->SetAnchoredPosition(_animationPanelEndedPosition);
  engine::Tweens::AnchoredPosition(*panel, _animationPanelOriginalPosition, _duration)
      .SetEase(_easeType)
      .OnComplete(Guarded([this] { _state = State_E::InEnd; }));
}

void UpgradeAnimationController::OnOutStart(engine::GameObject* /*nextPanel*/) {
  MoveCamera(_cameraOriginalPosition, false);
  FadeSelf(0.0f);
  // This lambda closes the cycle itself in place of the inherited finish step. Until it sets
  // OutEnd, In is refused.
  auto finish = [this] {
    _state = State_E::OutEnd;
    gameObject()->SetActive(false);
    FadeTip(1.0f);
  };
  engine::RectTransform* panel = _animationPanel.Get();
  if (!panel) {
    finish();
    return;
  }
  engine::Tweens::AnchoredPosition(*panel, _animationPanelEndedPosition, _duration)
      .SetEase(_easeType)
      .OnComplete(Guarded(finish));
}
