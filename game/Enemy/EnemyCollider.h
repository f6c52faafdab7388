#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class EnemyController;

/// Passes an enemy's physical contacts on: a pet's flame or stick learns that it touched the
/// enemy, a wall bounce wobbles the number, and landing on the ground ("Bottom") shakes the camera
/// by the enemy's size. Sits on the enemy's collider child.
class EnemyCollider : public engine::Component {
 public:
  ENGINE_CLONEABLE(EnemyCollider)

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  int hitSize() const { return _hitSize; }
  EnemyController* enemy() const { return _enemy.Get(); }

 private:
  EnemyController* Enemy();

  /// The enemy's size - 1 (0..3).
  int _hitSize = 0;
  engine::Ref<EnemyController> _enemy;
};
