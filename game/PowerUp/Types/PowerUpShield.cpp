/*
 * Puts a spinning shell on the player and makes the character's collider invincible until the
 * effect ends. StartEffect builds the shell and sets the flags, Tick turns on the blinking near
 * the end, and EndEffect undoes it all. The shell, its blink and the collider are weak handles, so
 * each use checks that the object still exists.
 */
#include "PowerUp/Types/PowerUpShield.h"

#include "Player/CharacterCollider.h"
#include "Player/PlayerCharacter.h"
#include "Shared/Blink.h"
#include "Stats/SessionStats.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

// Copies the tuning values only; a copied shell handle or tween would let two power-ups control
// and destroy the same shell.
PowerUpShield::PowerUpShield(const PowerUpShield& other)
    : PowerUp(other),
      shieldTemplate(other.shieldTemplate),
      blinkingTime(other.blinkingTime),
      rotateDuration(other.rotateDuration) {}

void PowerUpShield::StartEffect(engine::GameObject* player) {
  PowerUp::StartEffect(player);
  if (player && shieldTemplate) {
    if (engine::GameObject* shell = shieldTemplate.Instantiate(&player->transform(), false)) {
      _shield.Reset(shell);
      _blink.Reset(shell->GetComponent<Blink>());
      // Off until Tick reaches the closing seconds.
      if (Blink* blink = _blink.Get()) blink->SetEnabled(false);
      // One full turn about y per rotateDuration; -1 loops without end, so the tween must be
      // destroyed explicitly.
      _spinTween = engine::Tweens::RotateEuler(shell->transform(), {0.0f, 360.0f, 0.0f}, rotateDuration)
                       .SetLoops(-1, engine::LoopType::Restart);
    }
  }
  PlayerCharacter* character = player ? player->GetComponent<PlayerCharacter>() : nullptr;
  _playerCollider.Reset(character ? character->characterCollider.Get() : nullptr);
  if (CharacterCollider* collider = _playerCollider.Get()) collider->invincible = true;
  if (SessionStats* session = SessionStats::instance()) session->shield = true;
}

void PowerUpShield::Tick() {
  PowerUp::Tick();
  // With a duration of 10 and a blinking time of 3, blinking starts at 7 seconds. Enabling it
  // again on later ticks is intended to be harmless repetition.
  if (Blink* blink = _blink.Get(); blink && _timeInEffect >= duration - blinkingTime) blink->SetEnabled(true);
}

void PowerUpShield::EndEffect(engine::GameObject* /*player*/) {
  if (SessionStats* session = SessionStats::instance()) session->shield = false;
  if (CharacterCollider* collider = _playerCollider.Get()) collider->invincible = false;
  // The tween goes first because it drives the transform of the shell destroyed next.
  _spinTween.Destroy();
  if (engine::GameObject* shell = _shield.Get()) engine::Destroy(shell);
  _shield.Reset();
  _blink.Reset();
}

void PowerUpShield::OnDestroy() {
  _spinTween.Destroy();
  if (engine::GameObject* shell = _shield.Get()) engine::Destroy(shell);
}
