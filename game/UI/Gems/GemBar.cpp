#include "UI/Gems/GemBar.h"

#include <cmath>
#include <numbers>

#include "Common/SaturatingCast.h"
#include "Tools/StringExtensions.h"
#include "UI/Animations/GemBarLink.h"
#include "UserData/PlayData.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

void GemBar::Awake() {
  if (s_instance) {
    engine::Destroy(gameObject());
    return;
  }
  s_instance.Reset(this);
  // The panels slide the wallet through these while it exists.
  GemBarLink::in = [](float delay) {
    if (GemBar* bar = instance()) bar->In(delay);
  };
  GemBarLink::out = [](float delay) {
    if (GemBar* bar = instance()) bar->Out(delay);
  };
  _rectTransform.Reset(engine::RectTransform::Of(gameObject()));
  // The laid-out position is the target of In, so it must be saved before the bar is moved away
  // below.
  if (engine::RectTransform* rect = _rectTransform.Get()) _gemBarPosition = rect->anchoredPosition();
  PlayData* data = PlayData::instance();
  _displayNumber = data ? data->gemBalance() : 0;
  WriteNumber();
  // Off screen until the first slide in.
  if (engine::RectTransform* rect = _rectTransform.Get()) rect->SetAnchoredPosition(_endedPosition);
}

void GemBar::OnDestroy() {
  // A duplicate destroyed by Awake also gets here and must not clear the live counter's instance
  // and links.
  if (s_instance.Get() != this) return;
  s_instance.Reset();
  GemBarLink::in = nullptr;
  GemBarLink::out = nullptr;
}

void GemBar::In(float delay) {
  if (engine::RectTransform* rect = _rectTransform.Get()) {
    engine::Tweens::AnchoredPosition(*rect, _gemBarPosition, _animationDuration)
        .SetEase(engine::Ease::BackInOut)
        .SetDelay(delay);
  }
}

void GemBar::Out(float delay) {
  if (engine::RectTransform* rect = _rectTransform.Get()) {
    engine::Tweens::AnchoredPosition(*rect, _endedPosition, _animationDuration)
        .SetEase(engine::Ease::BackInOut)
        .SetDelay(delay);
  }
}

void GemBar::CollectGem(int64_t gemValue) {
  _displayNumber = SaturatingCast::Add(_displayNumber, gemValue);
  // Gems arriving during a bump add to the number but do not restart it.
  if (!_bumping) {
    _bumping = true;
    _bumpStartTime = engine::Time::time();
  }
  WriteNumber();
}

void GemBar::Update() {
  if (_bumping) {
    float t = bumpDuration > 0.0f ? (engine::Time::time() - _bumpStartTime) / bumpDuration : 1.0f;
    if (t >= 1.0f) {
      transform().SetLocalScale(glm::vec3(1.0f));
      _bumping = false;
    } else {
      // Half a sine wave: scale 1 at the start, 1.15 halfway, and back to 1.
      transform().SetLocalScale(glm::vec3(1.0f + 0.15f * std::sin(std::numbers::pi_v<float> * t)));
    }
  }
  PlayData* data = PlayData::instance();
  if (!data) return;
  // Spends count down by themselves; gains arrive only through CollectGem.
  int64_t d = _displayNumber - data->gemBalance();
  if (d <= 0) return;
  int64_t step = 1;
  // A gap of 1000 shrinks by 50 in one update, gaps of 6 to 100 by 5, and the last 5 one at a
  // time, so the count never passes the balance.
  if (d > 100) {
    step = static_cast<int64_t>(static_cast<float>(d) * 0.05f);
  } else if (d > 5) {
    step = 5;
  }
  _displayNumber -= step;
  WriteNumber();
}

void GemBar::WriteNumber() {
  if (AdjustPositionByTextLength* adjuster = _positionAdjuster.Get()) {
    adjuster->UpdateText(StringExtensions::ToBriefNumber(_displayNumber));
  }
}
