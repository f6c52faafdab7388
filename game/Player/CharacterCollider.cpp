/*
 * Sorts the character's trigger contacts by layer and passes each to the matching handler. Gems
 * are collected, power-ups go to the player's abilities, and enemies or lasers cost one health
 * point. The health and playerAbilities references are set from outside, by PlayerCharacter after
 * loading; while they are empty, those contacts do nothing.
 */
#include "Player/CharacterCollider.h"

#include "Collectable/Gem/Gem.h"
#include "Enemy/EnemyController.h"
#include "Enemy/EnemyValue.h"
#include "Player/PlayerHealth.h"
#include "PowerUp/PlayerAbilities.h"
#include "PowerUp/PowerUp.h"
#include "Shared/Layers.h"

void CharacterCollider::Start() {
  // Contacts arrive through OnTriggerEnter2D, which needs the collider to be a trigger.
  if (engine::Collider2D* c = _collider.Get()) c->SetIsTrigger(true);
}

void CharacterCollider::SetColliderEnabled(bool enabled) {
  if (engine::Collider2D* c = _collider.Get()) c->SetEnabled(enabled);
}

void CharacterCollider::OnTriggerEnter2D(engine::Collider2D& other) {
  const int layer = other.layer();
  engine::GameObject* go = other.gameObject();
  if (layer == Layers::Gem()) {
    HitGem(go->GetComponent<Gem>());
  } else if (layer == Layers::Enemy() || layer == Layers::Laser()) {
    // A boss laser is a child of its boss.
    HitEnemy(go->GetComponentInParent<EnemyController>());
  } else if (layer == Layers::PowerUp()) {
    HitPowerUp(go->GetComponent<PowerUp>());
  }
}

void CharacterCollider::HitGem(Gem* gem) {
  if (gem) gem->DoCollectedByPlayer();
}

void CharacterCollider::HitEnemy(EnemyController* enemy) {
  if (invincible || !enemy) return;
  // An enemy already brought to zero this frame does not hurt.
  EnemyValue* value = enemy->value.Get();
  if (!value || value->currentValue() < 1) return;
  PlayerHealth* h = health.Get();
  if (!h) return;
  h->_hp -= 1;
  // With 1 point left, a hit brings it to 0 and calls Die. The _alive check keeps further hits
  // from calling it again once that flag is cleared.
  if (h->_hp <= 0 && h->_alive) h->Die();
}

void CharacterCollider::HitPowerUp(PowerUp* powerUp) {
  if (!powerUp) return;
  if (PlayerAbilities* abilities = playerAbilities.Get()) abilities->UsePowerUp(powerUp);
}

void CharacterCollider::RemapRefs(const engine::CloneMap& map) {
  map.Remap(firePoint, _collider, _flash, health, playerAbilities);
}
