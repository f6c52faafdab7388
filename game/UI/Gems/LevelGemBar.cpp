#include "UI/Gems/LevelGemBar.h"

#include <cmath>
#include <numbers>

#include "Common/SaturatingCast.h"
#include "Tools/StringExtensions.h"
#include "engine/core/Engine.h"

void LevelGemBar::Awake() {
  SceneSingleton::Awake();
  _rectTransform.Reset(engine::RectTransform::Of(gameObject()));
}

void LevelGemBar::ResetForNewLevel() {
  _displayNumber = 0;
  WriteNumber();
}

void LevelGemBar::CollectGem(int64_t gemValue) {
  _displayNumber = SaturatingCast::Add(_displayNumber, gemValue);
  if (!_bumping) {
    _bumping = true;
    _bumpStartTime = engine::Time::time();
  }
  WriteNumber();
  onGemArrived.Raise();
}

void LevelGemBar::Update() {
  if (!_bumping) return;
  float t = bumpDuration > 0.0f ? (engine::Time::time() - _bumpStartTime) / bumpDuration : 1.0f;
  if (t >= 1.0f) {
    transform().SetLocalScale(glm::vec3(1.0f));
    _bumping = false;
  } else {
    // Half a sine wave: 1 at both ends, 1.15 at t = 0.5.
    transform().SetLocalScale(glm::vec3(1.0f + 0.15f * std::sin(std::numbers::pi_v<float> * t)));
  }
}

void LevelGemBar::WriteNumber() {
  if (AdjustPositionByTextLength* adjuster = _positionAdjuster.Get()) {
    adjuster->UpdateText(StringExtensions::ToBriefNumber(_displayNumber));
  }
}
