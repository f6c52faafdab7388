#pragma once
#include <cstdint>

#include "engine/core/Component.h"

class PlayerAbilities;

/// A timed power-up on a pickup object. The five kinds and their timing arrive with the power-up
/// framework; the player's character already hands collected pickups on to PlayerAbilities.
class PowerUp : public engine::Component {
 public:
  enum class PowerUpType : int32_t { None = 0, Gems = 1, Brother = 2, Fist = 3, TimeSlow = 4, Shield = 5 };

  virtual PowerUpType GetPowerUpType() const = 0;
};
