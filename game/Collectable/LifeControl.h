#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

class Blink;

/// The lifetime of a pickup lying in the field: it blinks during its last `blinkingTime`
/// seconds and its end handler runs when `life` seconds (scaled game time) have passed since
/// Reset.
class LifeControl : public engine::Component {
 public:
  ENGINE_CLONEABLE(LifeControl)

  using LifeEndHandler = std::function<void(LifeControl&)>;

  /// Starts a new life now; the blinking stops.
  void Reset();
  void SetOnLifeEndHandler(LifeEndHandler onLifeEnd) { _onLifeEnd = std::move(onLifeEnd); }

  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

  bool lifeEnded() const { return _lifeEnded; }
  float lifeEndTime() const { return _lifeEndTime; }
  float blinkStartTime() const { return _blinkStartTime; }

  /// Seconds.
  float life = 10.0f;
  /// Seconds of blinking at the end of life.
  float blinkingTime = 3.0f;
  engine::Ref<Blink> blink;

 private:
  bool _lifeEnded = false;
  float _lifeEndTime = 0.0f;
  float _blinkStartTime = 0.0f;
  LifeEndHandler _onLifeEnd;
};
