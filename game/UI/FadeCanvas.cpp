/*
 * Restarts a colour tween on the overlay at each activation; the tween's completion raises the
 * event and switches the overlay off.
 */
#include "UI/FadeCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void FadeCanvas::OnEnable() {
  engine::Image* image = overlay.Get();
  if (!image) return;
  image->SetColor(startColor);
  if (!_tweenConfig) {
    // The callback holds a Ref and checks it, so a fade finishing after this component is gone
    // does nothing.
    engine::Ref<FadeCanvas> self(this);
    TweenConfig config{endColor, {}};
    config.settings.ease = engine::Ease::CubicIn;
    config.settings.onComplete = [self] {
      if (FadeCanvas* s = self.Get()) s->FadeInFinished();
    };
    _tweenConfig = std::move(config);
  }
  // A fade cut short by an earlier deactivation must not end this one early.
  _tween.Destroy();
  _tween = engine::Tweens::Color(*image, _tweenConfig->to, fadeInDuration);
  _tween.Apply(_tweenConfig->settings);
}

void FadeCanvas::FadeInFinished() {
  // Listeners run while the overlay is still active.
  if (_shouldCallback) onComplete.Raise();
  if (engine::Image* image = overlay.Get()) image->gameObject()->SetActive(false);
}
