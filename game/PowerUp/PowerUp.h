#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
}

/// A timed power-up on a pickup object. Once collected it runs on the player for `duration`
/// seconds of game time and then ends; each kind says what starting and ending do.
class PowerUp : public engine::Component {
 public:
  enum class PowerUpType : int32_t { None = 0, Gems = 1, Brother = 2, Fist = 3, TimeSlow = 4, Shield = 5 };

  /// Raised whenever any power-up starts its effect (also when it is applied again).
  static inline engine::Event<PowerUp*> onPowerUpStarted;

  /// Seconds the effect runs.
  float duration = 0.0f;
  /// Icon of the in-level timer.
  engine::SpriteRef icon;
  /// Localisation term of the image with the power-up's name.
  std::string spriteName;

  bool active() const { return _active; }
  float activeTime() const { return _timeInEffect; }
  /// 1 at the start, 0 or less once finished (not clamped). A duration of 0 reads as finished,
  /// never as NaN, since the timer display compares it.
  float progress() const { return duration > 0.0f ? 1.0f - _timeInEffect / duration : 0.0f; }

  virtual PowerUpType GetPowerUpType() const = 0;
  /// Kinds call this first: restarts the time and announces the start.
  virtual void StartEffect(engine::GameObject* player);
  /// Kinds that override it call this first: advances the time on the scaled clock.
  virtual void Tick();
  virtual void EndEffect(engine::GameObject* player) = 0;

  void ResetTime() { _timeInEffect = 0.0f; }
  /// Ends and starts the effect again, keeping the time already run.
  void Reload(engine::GameObject* player);

  static const char* TypeName(PowerUpType type);

 protected:
  bool _active = true;
  float _timeInEffect = 0.0f;

  friend class PlayerAbilities;
};
