/*
 * Keeps one pet object alive for the profile's active pet and passes level events on to it. Reload
 * replaces the pet when the active id changes, and LoadPet gathers the new object's ability and
 * blinker, which the other methods then reach through references that may be empty. The ability
 * stays disabled after loading until ActivePetAbility or LifeContinued enables it.
 * OnPlayerReloaded has to run after each character load, since it gives the follower its new
 * target.
 */
#include "Pet/PetController.h"

#include "Database/PetDatabase.h"
#include "Pet/PetAbility.h"
#include "Pet/PetMovement.h"
#include "Player/PlayerCharacter.h"
#include "Player/PlayerController.h"
#include "Shared/Blink.h"
#include "Tools/ResourceLoader.h"
#include "UserData/PetProfile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"

void PetController::Reload() {
  const PetProfile* profile = PetProfile::instance();
  const std::string id = profile ? profile->activePetId : PetProfile::defaultPetId;
  if (!profile) engine::Log::Warning("No pet profile is loaded; pet " + id + " follows the character");
  // The id alone is not enough: after a failed load _pet is empty, so the next call tries again
  // even for the same id.
  if (_pet && _loadedId == id) return;
  // The running play is ended before the pet is destroyed, so the ability can put away what it has
  // shown while its object still exists.
  if (PetAbility* old = _currentPetAbility.Get()) old->CleanUp();
  if (engine::GameObject* old = _pet.Get()) engine::Destroy(old);
  LoadPet(id);
  _loadedId = id;
}

void PetController::LoadPet(const std::string& id) {
  // All three references are cleared first, so each early return below leaves no link to the
  // previous pet.
  _currentPetAbility.Reset();
  _pet.Reset();
  _blink.Reset();
  const PetDatabase* database = PetDatabase::instance();
  if (!database || database->GetAllPets().empty()) {
    engine::Log::Error("The pet table is empty; no pet follows the character");
    return;
  }
  const PetDefinition def = database->GetPetDefinitionById(id);
  const engine::Template prefab = ResourceLoader::LoadTemplate(def.template_);
  engine::GameObject* pet = prefab ? prefab.Instantiate(&transform(), false) : nullptr;
  if (!pet) return;
  _pet.Reset(pet);
  if (PetAbility* ability = pet->GetComponent<PetAbility>()) {
    _currentPetAbility.Reset(ability);
    ability->Init(def, _playerController.Get());
  } else {
    engine::Log::Error("Pet template " + def.template_ + " carries no ability; the pet only follows");
  }
  if (Blink* blink = pet->GetComponent<Blink>()) {
    _blink.Reset(blink);
    // Blinking is off until LifeContinued starts it for a limited time.
    blink->SetEnabled(false);
  }
}

void PetController::OnPlayerReloaded() {
  PlayerController* player = _playerController.Get();
  PlayerCharacter* character = player ? player->GetComponent<PlayerCharacter>() : nullptr;
  _playerCharacter.Reset(character);
  PetMovement* movement = _petMovement.Get();
  // When there is no character, the follower keeps the target it had.
  if (!character || !movement) return;
  engine::Animator* animator = character->animator.Get();
  // The animator's object is preferred, so the pet follows the animated body; a character without
  // an animator is followed by its root object.
  movement->target.Reset(animator ? animator->gameObject() : character->character());
}

void PetController::ActivePet(bool active) {
  if (engine::GameObject* pet = _pet.Get()) pet->SetActive(active);
}

void PetController::ActivePetAbility(bool active) {
  if (PetAbility* ability = _currentPetAbility.Get()) ability->SetEnabled(active);
}

void PetController::LifeContinued() {
  ActivePet(true);
  ActivePetAbility(true);
  // A second revive during the blinking restarts the full time; otherwise the older routine would
  // switch the new blinking off early.
  if (_blinking) StopCoroutine(_blinking);
  _blinking = StartCoroutine(BlinkForAWhile());
}

engine::Routine PetController::BlinkForAWhile() {
  if (Blink* blink = _blink.Get()) blink->SetEnabled(true);
  co_await engine::WaitForSeconds(_invincibleTime);
  // The blinker is looked up again after the wait, because the pet may have been replaced in the
  // meantime.
  if (Blink* blink = _blink.Get()) blink->SetEnabled(false);
  // Clearing the handle tells LifeContinued that no routine is left to stop.
  _blinking = {};
}

void PetController::CleanUP() {
  if (PetAbility* ability = _currentPetAbility.Get()) ability->CleanUp();
}

void PetController::ShowDieVfx() {
  // At most one die effect is kept: a repeated call replaces the earlier one.
  if (engine::GameObject* old = _dieVfx.Get()) engine::Destroy(old);
  _dieVfx.Reset(_dieVfxTemplate ? _dieVfxTemplate.Instantiate(&transform(), false) : nullptr);
}

float PetController::GetCoolDownProgress() const {
  const PetAbility* ability = _currentPetAbility.Get();
  return ability ? ability->coolDownProgress() : 0.0f;
}

void PetController::RemapRefs(const engine::CloneMap& map) {
  map.Remap(_playerController, _petMovement, _currentPetAbility, _pet, _blink, _playerCharacter, _dieVfx);
}
