#pragma once
#include "engine/core/Component.h"
#include "engine/core/Template.h"

class PowerUp;

/// The player's holder of collected power-ups. The player already calls it at every level start,
/// at a revive and when its character touches a pickup; the power-ups themselves come later.
class PlayerAbilities : public engine::Component {
 public:
  ENGINE_CLONEABLE(PlayerAbilities)

  /// The character touched a power-up pickup.
  void UsePowerUp(PowerUp* powerUp);
  /// A level starts: the power-ups still running apply to the (possibly new) character again.
  void Reload();
  /// The second chance ends every running power-up.
  void CleanPowerUps();
};
