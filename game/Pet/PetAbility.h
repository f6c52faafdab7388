#pragma once
#include <optional>

#include "Database/PetDefinition.h"
#include "UserData/PetInfo.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

class PlayerController;

/// The ability on the root of every pet template. It waits its cool-down (showing a wake-up effect
/// shortly before the end), plays for its duration and starts over, but only while enabled: the
/// pet controller enables it for the time of a level. Also holds the two ability value rules that
/// the upgrade screen shows and the damage rule of the damaging abilities.
class PetAbility : public engine::Component {
 public:
  enum class State_E { Waiting = 0, Playing = 1 };

  /// Shown on the pet shortly before the ability plays.
  engine::Ref<engine::GameObject> _wakeUpVfx;
  /// Run time of the wait from which the wake-up effect shows.
  float wakeUpVfxTime = 9.0f;
  float coolDown = 10.0f;
  /// Length of the play; some abilities replace it at each start.
  float duration = 3.0f;

  PetAbility() = default;
  PetAbility(const PetAbility& other);

  /// The creation hook: the cycle waits for the controller, the wake-up effect hides.
  void Awake() override;
  void Update() override { Step(); }
  void RemapRefs(const engine::CloneMap& map) override;

  virtual void Init(const PetDefinition& pet, PlayerController* player);
  virtual void CleanUp();
  virtual void ShowWakeUpVfx();
  virtual void StartEffect();
  virtual void EndEffect();
  /// The per-frame step: the waiting and playing cycle.
  virtual void Step();

  /// While playing 1 falling to 0, while waiting 0 climbing to 1.
  float coolDownProgress() const;
  State_E state() const { return _state; }
  float runTime() const { return _runTime; }
  const PetDefinition& petDefinition() const { return _petDef; }
  PlayerController* player() const { return _player.Get(); }

  static float CalculatePetAbilityValue1(const PetInfo& petInfo, const PetDefinition& petDef);
  static float CalculatePetAbilityValue2(const PetInfo& petInfo, const PetDefinition& petDef);
  /// The trial lends the active pet at its maximum level; otherwise only the first ability's
  /// level decides.
  static bool IsMaxLevel(const PetInfo& petInfo, const PetDefinition& petDef);
  /// m x bullets per second x fire power x value / 100, m being the tuning's max-level multiplier
  /// for a pet at its maximum level, else 1. The level figures are read now.
  static float RawDamage(float value, const PetInfo& petInfo, const PetDefinition& petDef);
  /// A raw damage truncated toward zero and raised to at least 1.
  static int AtLeastOne(float rawDamage);
  /// World y of the object "Top" under the scene object "SafeZone"; nothing (with a log line
  /// naming `who`) when the scene lacks it.
  static std::optional<float> SafeZoneTopY(const char* who);

 protected:
  /// The loaded pet's upgrade levels from the pet profile; levels 0 (with a log line) when the
  /// profile does not own it.
  PetInfo LoadedPetInfo() const;
  State_E _state = State_E::Waiting;
  float _runTime = 0.0f;
  PetDefinition _petDef;
  engine::Ref<PlayerController> _player;
};
