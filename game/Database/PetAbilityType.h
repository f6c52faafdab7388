#pragma once
#include <cstdint>

/// Kind of a pet's ability, as stored in the pet definitions (the template's ability decides).
enum class PetAbilityType : int32_t {
  ShootingAddition = 0,
  Snowstorm = 1,
  Fireball = 2,
  BlackHole = 3,
  Stick = 4,
  ArrowShooting = 5,
};
