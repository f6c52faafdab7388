#pragma once
#include "PowerUp/PowerUp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"

class Blink;
class CharacterCollider;

/// A shield: a spinning shell around the character, which cannot be hurt while it lasts; the shell
/// blinks during the last `blinkingTime` seconds.
class PowerUpShield : public PowerUp {
 public:
  ENGINE_CLONEABLE(PowerUpShield)

  engine::Template shieldTemplate;
  /// Seconds of blinking at the end.
  float blinkingTime = 3.0f;
  /// Seconds per turn.
  float rotateDuration = 2.0f;

  PowerUpType GetPowerUpType() const override { return PowerUpType::Shield; }
  void StartEffect(engine::GameObject* player) override;
  void Tick() override;
  void EndEffect(engine::GameObject* player) override;

  engine::GameObject* shield() const { return _shield.Get(); }
  Blink* blink() const { return _blink.Get(); }

  PowerUpShield() = default;
  /// A copy makes its own shell.
  PowerUpShield(const PowerUpShield& other);
  void OnDestroy() override;

 private:
  engine::Tween _spinTween;
  engine::Ref<engine::GameObject> _shield;
  engine::Ref<Blink> _blink;
  engine::Ref<CharacterCollider> _playerCollider;
};
