#pragma once
#include "engine/core/Component.h"
#include "engine/core/Template.h"

/// Shows the active pet beside the character and runs its ability cycle. The level loop and the
/// player's character already call it; the pets themselves come later, so for now it holds none.
class PetController : public engine::Component {
 public:
  ENGINE_CLONEABLE(PetController)

  /// Loads the active pet unless it is the one loaded.
  void Reload() {}
  /// The player's character was (re)loaded: follow it.
  void OnPlayerReloaded() {}
  void ActivePet(bool /*active*/) {}
  void ActivePetAbility(bool /*active*/) {}
  /// After the second chance: shown, running, blinking for a while.
  void LifeContinued() {}
  void CleanUP() {}
  void ShowDieVfx() {}
  /// The ability's cool-down progress for the in-level display; 0 with no pet.
  float GetCoolDownProgress() const { return 0.0f; }
};
