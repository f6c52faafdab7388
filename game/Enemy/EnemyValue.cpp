#include "Enemy/EnemyValue.h"

#include <algorithm>
#include <cmath>

#include "Common/SaturatingCast.h"
#include "Stats/SessionStats.h"
#include "Tools/StringExtensions.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"

// The running value and the flash state are not copied; Start sets the clone's value from
// originalValue.
EnemyValue::EnemyValue(const EnemyValue& other)
    : engine::Component(other),
      originalValue(other.originalValue),
      _canvas(other._canvas),
      _valueText(other._valueText),
      _blackValueBgTrans(other._blackValueBgTrans),
      _whileValueBgTrans(other._whileValueBgTrans),
      _margin(other._margin),
      _color1(other._color1),
      _color2(other._color2) {}

void EnemyValue::Start() {
  _value = originalValue;
  ShowValue();
}

void EnemyValue::OnHit(int firePower) {
  // A hit on a spent value is dropped, so it neither scores nor raises the death again.
  if (_value <= 0) return;
  _hited = true;
  int64_t old = _value;
  _value = std::max<int64_t>(0, SaturatingCast::Add(_value, -static_cast<int64_t>(firePower)));
  // Scores the loss after clamping: a hit of 10 on a value of 3 scores 3.
  if (SessionStats* session = SessionStats::instance()) session->IncreaseScore(old - _value);
  onValueChanged.Raise(_value);
  // The spawner's handler runs here and may end the level; this object is destroyed only after
  // the frame's updates, so the steps below still run on it.
  if (_value <= 0) onValueHitZero.Raise(gameObject());
  ShowValue();
  _progress = 0.0f;
}

void EnemyValue::HideValue() {
  if (engine::GameObject* canvas = _canvas.Get()) canvas->SetActive(false);
}

float EnemyValue::Mod(float input, float range) {
  float r = std::fmod(input, range);
  return r < 0.0f ? r + range : r;
}

engine::Color EnemyValue::FlashColor(float progress) const {
  // The fade from _color1 to _color2 runs twice per flash: progress 0.25 and 0.75 both give t =
  // 0.5.
  float t = std::clamp(Mod(2.0f * progress, 1.0f), 0.0f, 1.0f);
  return engine::Color(_color1.r + (_color2.r - _color1.r) * t, _color1.g + (_color2.g - _color1.g) * t,
                       _color1.b + (_color2.b - _color1.b) * t, _color1.a + (_color2.a - _color1.a) * t);
}

void EnemyValue::Update() {
  engine::Text* label = _valueText.Get();
  if (!_hited || !label) return;
  // At 2 per second a flash lasts about half a second.
  _progress += 2.0f * engine::Time::deltaTime();
  label->SetColor(FlashColor(_progress));
  if (_progress >= 1.0f) {
    _hited = false;
    label->SetColor(_color1);
  }
}

void EnemyValue::ShowValue() {
  engine::Text* label = _valueText.Get();
  if (!label) return;
  label->SetText(StringExtensions::ToBriefNumber(_value));
  float w = static_cast<float>(
      StringExtensions::CalculateTextLength(label->text(), *label->font(), label->fontSize(), label->fontStyle()));
  engine::RectTransform* dark = _blackValueBgTrans.Get();
  engine::RectTransform* light = _whileValueBgTrans.Get();
  // Both plates share one height, the dark one's if it exists; only the width follows the text.
  float h = dark ? dark->sizeDelta().y : (light ? light->sizeDelta().y : 0.0f);
  for (engine::RectTransform* plate : {dark, light})
    if (plate) plate->SetSizeDelta({_margin + w, h});
}

void EnemyValue::RemapRefs(const engine::CloneMap& map) {
  map.Remap(_canvas, _valueText, _blackValueBgTrans, _whileValueBgTrans);
}
