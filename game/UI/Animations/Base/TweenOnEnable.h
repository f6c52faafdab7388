#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

/// The shape shared by the tween-on-enable components: record one property when created, and on
/// every enabling put it back to that value and tween it to `to`; disabling stops the tween. A
/// finite animation with `isAutoDestroy` removes its component at the first disabling, so by
/// default it plays on every enabling until its object is first disabled, and never again.
template <typename T>
class TweenOnEnable : public engine::Component {
 public:
  /// Seconds of one iteration.
  float duration = 1.0f;
  T to{};
  /// Iterations; -1 plays endlessly.
  int loop = 1;
  engine::LoopType loopType = engine::LoopType::Restart;
  engine::Ease easeType = engine::Ease::Linear;
  engine::Event<> onStartEvent;
  /// After all iterations.
  engine::Event<> onCompleteEvent;
  bool isAutoDestroy = true;
  float delay = 0.0f;

  TweenOnEnable() = default;
  TweenOnEnable(const TweenOnEnable& other)
      : engine::Component(other),
        duration(other.duration),
        to(other.to),
        loop(other.loop),
        loopType(other.loopType),
        easeType(other.easeType),
        isAutoDestroy(other.isAutoDestroy),
        delay(other.delay),
        _original(other._original) {}

  void Awake() override {
    Cache();
    _original = Read();
  }

  void OnEnable() override {
    Write(_original);
    onStartEvent.Raise();
    _tween = engine::Tweens::To<T>(
        gameObject(), [this] { return Read(); }, [this](const T& v) { Write(v); }, to, duration);
    _tween.SetEase(easeType).SetDelay(delay).SetLoops(loop, loopType).OnComplete([this] { OnTweenComplete(); });
  }

  void OnDisable() override {
    _tween.Destroy();
    _tween = {};
    autoDestroy();
  }

  void autoDestroy() {
    if (isAutoDestroy && loop != -1) engine::Destroy(this);
  }

  const T& originalValue() const { return _original; }
  const engine::Tween& tween() const { return _tween; }

 protected:
  virtual void Cache() {}
  virtual T Read() const = 0;
  virtual void Write(const T& value) = 0;
  virtual void OnTweenComplete() { onCompleteEvent.Raise(); }

  T _original{};
  engine::Tween _tween;
};
