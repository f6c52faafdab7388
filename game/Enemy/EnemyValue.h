#pragma once
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

/// An enemy's hit points, shown as a number on it. Takes the damage of every hit, adds it to the
/// score, flashes the number and announces each change; the value reaching zero is announced to
/// the whole game, which is how every enemy death is reported.
class EnemyValue : public engine::Component {
 public:
  ENGINE_CLONEABLE(EnemyValue)

  /// The enemy's root object, when a hit brings its value to zero.
  static inline engine::Event<engine::GameObject*> onValueHitZero;

  /// The new value after every hit.
  engine::Event<int64_t> onValueChanged;
  /// The value at spawn, set before the enemy's first frame.
  int64_t originalValue = 0;

  engine::Ref<engine::GameObject> _canvas;
  engine::Ref<engine::Text> _valueText;
  engine::Ref<engine::RectTransform> _blackValueBgTrans;
  engine::Ref<engine::RectTransform> _whileValueBgTrans;
  /// Width added to the text's width for the plates, in pixels.
  float _margin = 50.0f;
  /// The number's normal colour and the colour it flashes to.
  engine::Color _color1 = engine::Color::White();
  engine::Color _color2 = engine::Color::White();

  EnemyValue() = default;
  EnemyValue(const EnemyValue& other);

  int64_t currentValue() const { return _value; }
  int64_t valueLoss() const { return originalValue - _value; }

  /// One hit of `firePower` damage; ignored once the value is zero.
  void OnHit(int firePower);
  void HideValue();

  /// The remainder of input / range, made non-negative.
  static float Mod(float input, float range);
  /// The number's colour at a flash progress of 0..1 (two sweeps to the flash colour).
  engine::Color FlashColor(float progress) const;
  bool flashing() const { return _hited; }

  void Start() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void ShowValue();

  float _progress = 0.0f;
  bool _hited = false;
  int64_t _value = 0;
};
