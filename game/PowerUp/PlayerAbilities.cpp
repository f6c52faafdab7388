#include "PowerUp/PlayerAbilities.h"

// Nothing to hold yet: no pickup can be collected before the power-up kinds exist.
void PlayerAbilities::UsePowerUp(PowerUp* /*powerUp*/) {}
void PlayerAbilities::Reload() {}
void PlayerAbilities::CleanPowerUps() {}
