/*
 * Supplies TweenOnEnable with a CanvasGroup's alpha: the base calls Cache once in Awake, then
 * resets and tweens the value through Read and Write.
 */
#pragma once
#include "UI/Animations/Base/TweenOnEnable.h"
#include "engine/ui/CanvasGroup.h"

/// Tweens the alpha of the opacity group on its object on every enabling.
class TweenCanvasGroupAlphaAnimation : public TweenOnEnable<float> {
 public:
  ENGINE_CLONEABLE(TweenCanvasGroupAlphaAnimation)

 protected:
  void Cache() override {
    _canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    // Adds a group when the object has none, so there is an alpha to tween.
    if (!_canvasGroup) _canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
  }
  float Read() const override { return _canvasGroup ? _canvasGroup->alpha() : 1.0f; }
  void Write(const float& v) override {
    if (_canvasGroup) _canvasGroup->SetAlpha(v);
  }

 private:
  engine::CanvasGroup* _canvasGroup = nullptr;
};
