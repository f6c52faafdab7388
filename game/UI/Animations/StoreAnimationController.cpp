/*
 * Animates the store screen's parts side by side, using the resting positions that Awake reads
 * from the layout. The title's slide finishes In and the content's tween finishes Out; the back
 * button, background and wallet counter run alongside without affecting the control flow.
 */
#include "UI/Animations/StoreAnimationController.h"

#include "UI/Animations/GemBarLink.h"
#include "engine/tween/Tweens.h"

void StoreAnimationController::Awake() {
  BaseAnimationController::Awake();
  if (engine::RectTransform* r = _backBtn.Get()) _backBtnOriginalPosition = r->anchoredPosition();
  if (engine::RectTransform* r = _storeTitle.Get()) _storeTitleOriginalPosition = r->anchoredPosition();
  if (engine::RectTransform* r = _content.Get()) _contentOriginalOffsetMax = r->offsetMax();
  _beginColor = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
}

void StoreAnimationController::OnInStart() {
  if (engine::RectTransform* r = _backBtn.Get()) r->SetAnchoredPosition(_backBtnEndPosition);
  if (engine::RectTransform* r = _storeTitle.Get()) r->SetAnchoredPosition(_storeTitleEndPosition);
  if (engine::RectTransform* content = _content.Get()) {
    content->SetOffsetMax(_contentEndOffsetMax);
    engine::Tweens::OffsetMax(*content, _contentOriginalOffsetMax, _duration).SetEase(_easeType);
  }
  if (engine::Image* background = _background.Get()) {
    // Start and target are both white and differ only in alpha, so the image fades without a
    // change of tint.
    background->SetColor(_beginColor);
    engine::Tweens::Color(*background, engine::Color(1.0f, 1.0f, 1.0f, 1.0f), _duration);
  }
  GemBarLink::In(_delay);
  SlideTo(_backBtn, _backBtnOriginalPosition, _delay);
  SlideTo(_storeTitle, _storeTitleOriginalPosition, _delay, [this] { OnInFinish(); });
}

void StoreAnimationController::OnOutStart(engine::GameObject* nextPanel) {
  GemBarLink::Out(0.0f);
  if (engine::Image* background = _background.Get()) engine::Tweens::Color(*background, _beginColor, _duration);
  SlideTo(_backBtn, _backBtnEndPosition, 0.0f);
  SlideTo(_storeTitle, _storeTitleEndPosition, 0.0f);
  engine::RectTransform* content = _content.Get();
  // The finish normally waits for the content; without one it runs at once, while the slides above
  // have only just begun.
  if (!content) {
    OnOutFinish(nextPanel);
    return;
  }
  // The content starts `_delay` after the background's fade: with a delay of 0.1 s and a duration
  // of 0.3 s, the fade is done at 0.3 s and the content, with the finish, at 0.4 s.
  engine::Tweens::OffsetMax(*content, _contentEndOffsetMax, _duration)
      .SetEase(_easeType)
      .SetDelay(_delay)
      .OnComplete(FinishOut(nextPanel));
}
