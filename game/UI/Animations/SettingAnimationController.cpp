/*
 * Combines a pop-up's content scaling with the inherited fade: both start together coming in,
 * while going out the fade starts from the completion of the shrink. Without content only the fade
 * remains.
 */
#include "UI/Animations/SettingAnimationController.h"

#include "engine/tween/Tweens.h"

void SettingAnimationController::OnInStart() {
  if (engine::RectTransform* content = _contentPanel.Get()) {
    content->transform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(content->transform(), glm::vec3(1.0f), _duration).SetEase(_easeType);
  }
  CanvasGroupAnimationController::OnInStart();
}

void SettingAnimationController::OnOutStart(engine::GameObject* nextPanel) {
  engine::RectTransform* content = _contentPanel.Get();
  if (!content) {
    CanvasGroupAnimationController::OnOutStart(nextPanel);
    return;
  }
  // Held as a Ref, not a bare pointer, because the next panel could be destroyed during the
  // `_duration` seconds before the lambda reads it.
  engine::Ref<engine::GameObject> next(nextPanel);
  engine::Tweens::Scale(content->transform(), glm::vec3(0.0f), _duration)
      .SetEase(_easeType)
      .OnComplete(Guarded([this, next] { CanvasGroupAnimationController::OnOutStart(next.Get()); }));
}
