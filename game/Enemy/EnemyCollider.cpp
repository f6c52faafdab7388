#include "Enemy/EnemyCollider.h"

#include "Enemy/EnemyController.h"
#include "Shared/Layers.h"
#include "Tools/ShakeCamera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"

void EnemyCollider::Start() {
  EnemyController* enemy = gameObject()->GetComponentInParent<EnemyController>(true);
  _enemy.Reset(enemy);
  _hitSize = enemy ? enemy->size - 1 : 0;
}

void EnemyCollider::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject();
  if (!other) return;
  if (other->layer() == Layers::Wall()) {
    if (EnemyController* enemy = _enemy.Get()) enemy->ShakeCanvas();
  }
  if (other->name() == "Bottom") {
    if (ShakeCamera* shake = ShakeCamera::instance()) shake->PlayGroundHitShake(_hitSize);
  }
}
