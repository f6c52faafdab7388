#pragma once
#include "Pet/PetAbility.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

class PlayerFirePowerBuff;
class PlayerFireRateBuff;

/// Raises the player's fire rate by value 1 and fire power by value 2, in percent, for the play.
class ShootingAddition : public PetAbility {
 public:
  ENGINE_CLONEABLE(ShootingAddition)

  /// Shown on the player while the buffs run.
  engine::Template _playerVfxTemplate;

  void StartEffect() override;
  void EndEffect() override;

  engine::GameObject* additionVfx() const { return _additionVfx.Get(); }

 private:
  engine::Ref<PlayerFireRateBuff> _fireRateBuff;
  engine::Ref<PlayerFirePowerBuff> _firePowerBuff;
  engine::Ref<engine::GameObject> _additionVfx;
};
