/*
 * Chooses the character from the profile, creates its object under the player and collects the
 * parts that other components use. Reload decides whether a new object is needed, CleanUp removes
 * the old one, and LoadCharacter creates and wires the next. The session remembers the loaded id,
 * which lets a later Reload keep the same object. References to parts are replaced on every load,
 * so users should fetch them again after onReloadFinished.
 */
#include "Player/PlayerCharacter.h"

#include "Database/CharacterDatabase.h"
#include "Player/CharacterCollider.h"
#include "Player/PlayerHealth.h"
#include "PowerUp/PlayerAbilities.h"
#include "Shared/Blink.h"
#include "Stats/SessionStats.h"
#include "Tools/ResourceLoader.h"
#include "UserData/CharacterProfile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void PlayerCharacter::Reload() {
  CharacterProfile* profile = CharacterProfile::instance();
  CharacterDatabase* database = CharacterDatabase::instance();
  if (!profile || !database) {
    engine::Log::Error("PlayerCharacter: no character profile or character table; no character is loaded");
    return;
  }
  // Stays empty when random choice is off and the profile names no active character.
  std::optional<std::string> id;
  if (profile->randomEnabled) {
    // Drawn anew on each call, so with random choice on a Reload can change the character.
    id = profile->GetRandomUnlockedCharacterId();
  } else if (!profile->activeCharacterId.empty()) {
    id = profile->activeCharacterId;
  }

  SessionStats* session = SessionStats::instance();
  // The object must still exist as well as the id match. A kept character is only moved back to
  // its place, and onReloadFinished is not raised.
  if (id && session && session->loadedCharacterId == id && _character) {
    Reset();
    return;
  }
  CleanUp();
  // Without an id the table is asked for an empty one, and the definition it returns becomes the
  // character to load.
  CharacterDefinition definition = database->GetCharacterDataForId(id.value_or(""));
  if (!id) {
    // That character is unlocked and saved as the active one, so the next Reload finds an id in
    // the profile.
    profile->MakeCharacterUnlocked(definition.id);
    if (profile->activeCharacterId.empty()) profile->activeCharacterId = definition.id;
    profile->Save();
  }
  LoadCharacter(definition);
}

void PlayerCharacter::LoadCharacter(const CharacterDefinition& characterData) {
  // The template is checked first, so a missing one gives an empty Template and takes the fallback
  // path below.
  engine::Template prefab = ResourceLoader::HasTemplate(characterData.template_)
                                ? ResourceLoader::LoadTemplate(characterData.template_)
                                : engine::Template{};
  engine::GameObject* created = prefab ? prefab.Instantiate(&transform(), false) : nullptr;
  if (!created) {
    engine::Log::Error("PlayerCharacter: the character template \"" + characterData.template_ + "\" made no object");
    if (!fallbackCharacterTemplate) return;
    created = fallbackCharacterTemplate.Instantiate(&transform(), false);
    if (!created) return;
  }
  // Must be set before InitCharacterComponents, which reads the object from _character and returns
  // at once if it is empty.
  _character = created;
  InitCharacterComponents(characterData);
  if (CharacterCollider* collider = characterCollider.Get()) {
    // The collider sits in the loaded character, while health and abilities are on this player
    // object, so they have to be linked after each load.
    collider->health = GetComponent<PlayerHealth>();
    collider->playerAbilities = GetComponent<PlayerAbilities>();
  }
  Reset();
  // The requested id is recorded even when the fallback object stands in for it, so a Reload with
  // the same id keeps the fallback.
  if (SessionStats* session = SessionStats::instance()) session->loadedCharacterId = characterData.id;
  // Raised last, when the parts are wired and the session id is set, so listeners can read the new
  // character. A load that made no object returns earlier without raising it.
  onReloadFinished.Raise();
}

void PlayerCharacter::InitCharacterComponents(const CharacterDefinition& characterData) {
  engine::GameObject* go = _character.Get();
  if (!go) return;
  characterCollider = go->GetComponentInChildren<CharacterCollider>(true);
  animator = engine::Animator::FindInHierarchy(*go);
  blink = go->GetComponent<Blink>();
  if (Blink* b = blink.Get()) b->SetEnabled(false);
  // Light and dark bullets share one fallback, so they look the same if both templates are
  // missing.
  lightBulletTemplate = LoadTemplateOrFallback(characterData.lightBulletTemplate, fallbackBulletTemplate);
  darkBulletTemplate = LoadTemplateOrFallback(characterData.darkBulletTemplate, fallbackBulletTemplate);
  bulletPadding = characterData.bulletPadding;
}

engine::Template PlayerCharacter::LoadTemplateOrFallback(const std::string& name,
                                                         const engine::Template& fallback) const {
  if (ResourceLoader::HasTemplate(name)) return ResourceLoader::LoadTemplate(name);
  engine::Log::Error("PlayerCharacter: no template named \"" + name + "\"" +
                     (fallback ? "; the fallback is used" : ""));
  // May itself be empty, so callers can receive a template that holds nothing.
  return fallback;
}

// The part references are cleared with the object, so firePoint and SetColliderEnabled find no
// collider until the next load. The bullet templates and padding keep their values.
void PlayerCharacter::CleanUp() {
  if (engine::GameObject* go = _character.Get()) engine::Destroy(go);
  _character.Reset();
  characterCollider.Reset();
  animator.Reset();
  blink.Reset();
}

void PlayerCharacter::Reset() {
  if (engine::GameObject* go = _character.Get()) go->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void PlayerCharacter::SetColliderEnabled(bool enabled) {
  if (CharacterCollider* c = characterCollider.Get()) c->SetColliderEnabled(enabled);
}

// Null when no character is loaded, or when its collider component or fire point is missing.
engine::Transform* PlayerCharacter::firePoint() const {
  CharacterCollider* c = characterCollider.Get();
  engine::GameObject* fp = c ? c->firePoint.Get() : nullptr;
  return fp ? &fp->transform() : nullptr;
}

void PlayerCharacter::RemapRefs(const engine::CloneMap& map) {
  map.Remap(characterCollider, animator, blink, _character);
}
