/*
 * Turns the physics contacts of an enemy's collider into calls on the objects concerned. Start
 * finds the EnemyController among the parents and takes the hit size from it, so the size has to
 * be set before Start runs. Triggers go to a FireGun or a Stick; collisions wobble the number and
 * shake the camera.
 */
#include "Enemy/EnemyCollider.h"

#include "Enemy/EnemyController.h"
#include "Pet/Ability/FireGun.h"
#include "Pet/Ability/Stick.h"
#include "Shared/Layers.h"
#include "Tools/ShakeCamera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

void EnemyCollider::Start() {
  EnemyController* enemy = gameObject()->GetComponentInParent<EnemyController>(true);
  _enemy.Reset(enemy);
  _hitSize = enemy ? enemy->size - 1 : 0;
}

EnemyController* EnemyCollider::Enemy() {
  // A contact in the enemy's first physics step may come before its Start.
  if (!_enemy) _enemy.Reset(gameObject()->GetComponentInParent<EnemyController>(true));
  return _enemy.Get();
}

void EnemyCollider::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject* go = other.gameObject();
  if (other.layer() == Layers::Spell()) {
    if (FireGun* flame = go->GetComponentInParent<FireGun>(true)) {
      flame->OnEnemyTriggerEnter(Enemy());
      return;
    }
  }
  if (Stick* stick = go->GetComponent<Stick>()) stick->OnEnemyTriggerEnter(Enemy());
}

void EnemyCollider::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject();
  if (!other) return;
  if (other->layer() == Layers::Wall()) {
    if (EnemyController* enemy = _enemy.Get()) enemy->ShakeCanvas();
  }
  // Told by name, apart from the layer test above: a wall named Bottom does both.
  if (other->name() == "Bottom") {
    if (ShakeCamera* shake = ShakeCamera::instance()) shake->PlayGroundHitShake(_hitSize);
  }
}
