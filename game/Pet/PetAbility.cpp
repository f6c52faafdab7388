#include "Pet/PetAbility.h"

#include <algorithm>
#include <optional>
#include <string>

#include "Common/SaturatingCast.h"
#include "Database/Gameplay.h"
#include "Player/PlayerController.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "UserData/PetProfile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// Null when there is no session or no current level. The pointer reaches into the level's stats,
// so it is meant for immediate use.
const std::optional<std::string>* TrialPetId() {
  const SessionStats* session = SessionStats::instance();
  const LevelStats* level = session ? session->currentLevel() : nullptr;
  return level ? &level->trialPetId : nullptr;
}

bool IsTrial(const std::string& id) {
  const std::optional<std::string>* trial = TrialPetId();
  return trial && trial->has_value() && !(*trial)->empty() && **trial == id;
}

/// start + (end - start) / maxLevel x level. A maximum level below 1 cannot be divided by: such
/// a pet is always at its end value.
float ValueAt(float start, float end, int maxLevel, int level) {
  if (maxLevel <= 0) return end;
  // From 10 to 30 over 5 levels, level 2 gives 10 + 20 / 5 x 2 = 18. The level is not clamped: one
  // above the maximum goes past the end value.
  return start + (end - start) / static_cast<float>(maxLevel) * static_cast<float>(level);
}

}  // namespace

PetAbility::PetAbility(const PetAbility& other)
    : engine::Component(other),
      _wakeUpVfx(other._wakeUpVfx),
      wakeUpVfxTime(other.wakeUpVfxTime),
      coolDown(other.coolDown),
      duration(other.duration),
      _state(other._state),
      _runTime(other._runTime),
      _petDef(other._petDef),
      _player(other._player) {}

// A new ability starts disabled, so its cycle stands still until something enables it, which
// PetController does through ActivePetAbility.
void PetAbility::Awake() {
  SetEnabled(false);
  if (engine::GameObject* vfx = _wakeUpVfx.Get()) vfx->SetActive(false);
}

void PetAbility::RemapRefs(const engine::CloneMap& map) { map.Remap(_wakeUpVfx); }

void PetAbility::Init(const PetDefinition& pet, PlayerController* player) {
  _state = State_E::Waiting;
  _petDef = pet;
  _player.Reset(player);
}

// Goes through the virtual EndEffect so that a derived ability also puts away its own objects. It
// may be called while waiting, so EndEffect must not assume that a play is running.
void PetAbility::CleanUp() { EndEffect(); }

void PetAbility::ShowWakeUpVfx() {
  engine::GameObject* vfx = _wakeUpVfx.Get();
  if (vfx && !vfx->activeSelf()) vfx->SetActive(true);
}

void PetAbility::StartEffect() {
  _state = State_E::Playing;
  _runTime = 0.0f;
}

void PetAbility::EndEffect() {
  _state = State_E::Waiting;
  _runTime = 0.0f;
  // The base StartEffect leaves the wake-up effect on, so it stays visible through the play until
  // this point.
  if (engine::GameObject* vfx = _wakeUpVfx.Get()) vfx->SetActive(false);
}

// With the default times the wake-up effect shows from 9 s, the play starts at 10 s and ends 3 s
// later. Time beyond a limit is dropped, not carried into the next phase, as both changes set the
// run time to 0.
void PetAbility::Step() {
  _runTime += engine::Time::deltaTime();
  if (_state == State_E::Playing) {
    if (_runTime >= duration) EndEffect();
  } else {
    if (_runTime >= wakeUpVfxTime) ShowWakeUpVfx();
    if (_runTime >= coolDown) StartEffect();
  }
}

// With a duration of 3, a run time of 0.75 while playing gives 0.75. With a cool-down of 10, a run
// time of 2.5 while waiting gives 0.25. The max and min hold the result within 0 to 1 when the run
// time overshoots.
float PetAbility::coolDownProgress() const {
  // A zero length counts as already run through, never as a division by zero.
  if (_state == State_E::Playing) return duration > 0.0f ? std::max(0.0f, 1.0f - _runTime / duration) : 0.0f;
  return coolDown > 0.0f ? std::min(1.0f, _runTime / coolDown) : 1.0f;
}

float PetAbility::CalculatePetAbilityValue1(const PetInfo& petInfo, const PetDefinition& petDef) {
  // The trial pet is computed at the maximum level, which yields the end value whatever the
  // profile says.
  const int level = IsTrial(petInfo.id) ? petDef.ability1maxLevel : petInfo.abilityUpgradeValue1;
  return ValueAt(petDef.abilityStartValue1, petDef.abilityEndValue1, petDef.ability1maxLevel, level);
}

float PetAbility::CalculatePetAbilityValue2(const PetInfo& petInfo, const PetDefinition& petDef) {
  const int level = IsTrial(petInfo.id) ? petDef.ability2maxLevel : petInfo.abilityUpgradeValue2;
  return ValueAt(petDef.abilityStartValue2, petDef.abilityEndValue2, petDef.ability2maxLevel, level);
}

bool PetAbility::IsMaxLevel(const PetInfo& petInfo, const PetDefinition& petDef) {
  // The trial is the active pet's, whichever pet asks.
  const PetProfile* profile = PetProfile::instance();
  if (profile && IsTrial(profile->activePetId)) return true;
  return petInfo.abilityUpgradeValue1 >= petDef.ability1maxLevel;
}

float PetAbility::RawDamage(float value, const PetInfo& petInfo, const PetDefinition& petDef) {
  float m = 1.0f;
  if (IsMaxLevel(petInfo, petDef)) {
    const Gameplay* gameplay = Gameplay::current();
    // Without a current Gameplay a fully upgraded pet still gets a multiplier of 2.
    m = gameplay ? gameplay->petMaxLevelFirePowerMultiplier() : 2.0f;
  }
  const SessionStats* session = SessionStats::instance();
  const LevelStats* level = session ? session->currentLevel() : nullptr;
  if (!level) return 0.0f;
  // With m 2, 5 bullets per second, fire power 10 and value 50 this is 2 x 5 x 10 x 50 / 100 = 50.
  // With no level the method has already returned 0, which AtLeastOne turns into 1.
  return m * level->bulletsPerSecond * level->firePower * value / 100.0f;
}

int PetAbility::AtLeastOne(float rawDamage) { return std::max(1, SaturatingCast::ToInt(rawDamage)); }

std::optional<float> PetAbility::SafeZoneTopY(const char* who) {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  engine::GameObject* safeZone = engine ? engine->Find("SafeZone") : nullptr;
  engine::Transform* top = safeZone ? safeZone->transform().Find("Top") : nullptr;
  if (!top) {
    engine::Log::Warning(std::string(who) + ": the scene has no SafeZone/Top; its reach is not scaled to the field");
    return std::nullopt;
  }
  return top->position().y;
}

PetInfo PetAbility::LoadedPetInfo() const {
  const PetProfile* profile = PetProfile::instance();
  if (const PetInfo* info = profile ? profile->GetPetInfoById(_petDef.id) : nullptr) return *info;
  engine::Log::Warning("Pet " + _petDef.id + " is not in the pet profile; its ability plays at level 0");
  PetInfo fallback;
  // The id is filled in because the value rules compare it with the trial pet: a trial pet that
  // the profile lacks still plays at its maximum level.
  fallback.id = _petDef.id;
  return fallback;
}
