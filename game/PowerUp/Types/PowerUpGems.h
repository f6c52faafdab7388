#pragma once
#include "PowerUp/PowerUp.h"

/// Extra gems: a burst of gems where the pickup was touched; afterwards it only waits out its time.
class PowerUpGems : public PowerUp {
 public:
  ENGINE_CLONEABLE(PowerUpGems)

  PowerUpType GetPowerUpType() const override { return PowerUpType::Gems; }
  void StartEffect(engine::GameObject* player) override;
  void EndEffect(engine::GameObject* /*player*/) override {}
};
