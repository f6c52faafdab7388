#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

class Blink;
class PetAbility;
class PetMovement;
class PlayerCharacter;
class PlayerController;

/// Shows the active pet beside the character and runs its ability cycle. The pet object is a
/// child of this object, owned here, and replaced when another pet becomes active.
class PetController : public engine::Component {
 public:
  ENGINE_CLONEABLE(PetController)

  engine::Ref<PlayerController> _playerController;
  /// The follower that carries the pet.
  engine::Ref<PetMovement> _petMovement;
  /// Seconds of blinking after a revive.
  float _invincibleTime = 3.0f;
  engine::Template _dieVfxTemplate;

  /// Loads the active pet unless it is the one loaded.
  void Reload();
  /// The player's character was (re)loaded: follow it.
  void OnPlayerReloaded();
  /// Shows or hides the pet (hiding freezes its cycle too).
  void ActivePet(bool active);
  /// Runs or freezes the ability cycle.
  void ActivePetAbility(bool active);
  /// After the second chance: shown, running, blinking for a while.
  void LifeContinued();
  /// Ends the running play of the ability.
  void CleanUP();
  void ShowDieVfx();
  /// The ability's cool-down progress for the in-level display; 0 with no pet.
  float GetCoolDownProgress() const;

  PetAbility* currentPetAbility() const { return _currentPetAbility.Get(); }
  const std::optional<std::string>& loadedId() const { return _loadedId; }
  engine::GameObject* pet() const { return _pet.Get(); }
  engine::GameObject* dieVfx() const { return _dieVfx.Get(); }

  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void LoadPet(const std::string& id);
  engine::Routine BlinkForAWhile();

  engine::Ref<PetAbility> _currentPetAbility;
  /// The loaded pet object (also when its template lacks an ability).
  engine::Ref<engine::GameObject> _pet;
  std::optional<std::string> _loadedId;
  engine::Ref<Blink> _blink;
  engine::Ref<PlayerCharacter> _playerCharacter;
  engine::Ref<engine::GameObject> _dieVfx;
  engine::RoutineHandle _blinking;
};
