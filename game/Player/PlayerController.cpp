/*
 * Switches the player's sibling components between waiting, playing and stopped. Reload resets
 * them and leaves the collider and touch input off with the wait flag set; StartPlaying reverses
 * that, and EndPlaying turns the two off again. A revive goes through StartPlaying too, then adds
 * a timed invincibility. The references are fetched and checked at each use, so a missing
 * component skips its own step and the rest still run.
 */
#include "Player/PlayerController.h"

#include "Player/CharacterCollider.h"
#include "Player/PlayerCharacter.h"
#include "Player/PlayerHealth.h"
#include "Player/PlayerMovement.h"
#include "Player/PlayerShooting.h"
#include "PowerUp/PlayerAbilities.h"
#include "Shared/Blink.h"
#include "Stats/SessionStats.h"
#include "Tools/ScreenTouchHandler.h"
#include "engine/render/Animator.h"

int PlayerController::WaitHash() {
  static const int hash = engine::Animator::StringToHash("Wait");
  return hash;
}

void PlayerController::Awake() {
  // The scene sets these; on a bare player object the siblings stand in.
  if (!_health) _health = GetComponent<PlayerHealth>();
  if (!_character) _character = GetComponent<PlayerCharacter>();
  if (!_movement) _movement = GetComponent<PlayerMovement>();
  if (!_shooting) _shooting = GetComponent<PlayerShooting>();
  if (!_abilities) _abilities = GetComponent<PlayerAbilities>();
  if (!_touchHandler) _touchHandler = GetComponent<ScreenTouchHandler>();
}

void PlayerController::Reload() {
  if (PlayerCharacter* c = _character.Get()) c->Reload();
  if (PlayerHealth* h = _health.Get()) h->Reset();
  if (PlayerMovement* m = _movement.Get()) m->Reset();
  // Shooting takes the session's current level here, so the session must already hold the new
  // level when Reload runs.
  if (PlayerShooting* s = _shooting.Get()) s->ResetForNewLevel();
  EndPlaying();
  SetWaiting(true);
}

void PlayerController::StartPlaying() {
  if (PlayerCharacter* c = _character.Get()) c->SetColliderEnabled(true);
  if (ScreenTouchHandler* t = _touchHandler.Get()) t->SetEnabled(true);
  // The bullet templates come from SetupCharacter, so OnCharacterReloaded has to run before this
  // for a new character's bullets to be used.
  if (PlayerShooting* s = _shooting.Get()) s->ReloadBullet();
  if (PlayerAbilities* a = _abilities.Get()) a->Reload();
  SetWaiting(false);
}

// The wait flag is left as it is; Reload sets it after calling this.
void PlayerController::EndPlaying() {
  if (PlayerCharacter* c = _character.Get()) c->SetColliderEnabled(false);
  if (ScreenTouchHandler* t = _touchHandler.Get()) t->SetEnabled(false);
}

void PlayerController::LifeContinued() {
  if (PlayerHealth* h = _health.Get()) h->Reset();
  // Cleared before StartPlaying, which reapplies whatever power-ups are still listed; with the
  // list empty that step does nothing.
  if (PlayerAbilities* a = _abilities.Get()) a->CleanPowerUps();
  StartPlaying();
  StartCoroutine(DoContinueInvincible());
}

// Health, movement and shooting each hold references into the character, so they are wired again
// whenever it is rebuilt. A null fire point is accepted: both movement and shooting fall back to
// the player object.
void PlayerController::OnCharacterReloaded() {
  PlayerCharacter* c = _character.Get();
  if (!c) return;
  if (PlayerHealth* h = _health.Get()) h->SetAnimator(c->animator.Get());
  if (PlayerMovement* m = _movement.Get()) m->Setup(c->firePoint());
  if (PlayerShooting* s = _shooting.Get()) s->SetupCharacter(*c);
}

engine::Routine PlayerController::DoContinueInvincible() {
  PlayerCharacter* c = _character.Get();
  CharacterCollider* collider = c ? c->characterCollider.Get() : nullptr;
  if (collider) collider->invincible = true;
  if (Blink* b = c ? c->blink.Get() : nullptr) b->SetEnabled(true);
  co_await engine::WaitForSeconds(_invincibleTime);
  // The character may have been replaced meanwhile: look it up again.
  c = _character.Get();
  if (Blink* b = c ? c->blink.Get() : nullptr) b->SetEnabled(false);
  collider = c ? c->characterCollider.Get() : nullptr;
  SessionStats* session = SessionStats::instance();
  // A Shield still running keeps the player invincible.
  if (collider) collider->invincible = session ? session->shield : false;
}

void PlayerController::SetWaiting(bool waiting) {
  PlayerCharacter* c = _character.Get();
  if (engine::Animator* a = c ? c->animator.Get() : nullptr) a->SetBool(WaitHash(), waiting);
}

void PlayerController::RemapRefs(const engine::CloneMap& map) {
  map.Remap(_health, _character, _movement, _shooting, _abilities, _touchHandler);
}
