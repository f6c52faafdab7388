#pragma once
#include <memory>
#include <vector>

#include "Pet/PetAbility.h"
#include "RuntimeList/EnemyList.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

class EnemyController;

/// For the play, opens a black hole that stops every live enemy but bosses coming within its
/// reach and draws it slowly to its centre; at the end the captured enemies move on with the
/// velocities they had. Value 1 is the hole's diameter, value 2 the play's length in seconds.
class BlackHole : public PetAbility {
 public:
  ENGINE_CLONEABLE(BlackHole)

  /// The hole's effect object; its own position decides where the hole opens.
  engine::Template _blackHoleTemplate;
  /// The live enemies (the scene sets the spawner's list).
  std::shared_ptr<EnemyList> aliveEnemies;
  /// Radius the template's effect is drawn for.
  float _initialRadius = 1.5f;

  void OnEnable() override;
  void OnDisable() override;
  void StartEffect() override;
  void EndEffect() override;
  void Step() override;
  void RemapRefs(const engine::CloneMap& map) override;

  engine::GameObject* blackHole() const { return _blackHole.Get(); }
  float radius() const { return _radius; }
  size_t capturedCount() const { return _hitedEnemies.size(); }
  /// Whether an enemy of collider radius `r` (already scaled) at `distance` from the centre is
  /// within a hole of reach `holeRadius`: strictly closer than the sum.
  static bool WithinReach(float distance, float r, float holeRadius) { return distance < r + holeRadius; }

 private:
  void SpawnBlackHole();
  void HitEnemies();

  engine::Ref<engine::GameObject> _blackHole;
  float _radius = 0.0f;
  std::vector<engine::Ref<EnemyController>> _hitedEnemies;
  std::vector<engine::Ref<EnemyController>> _newHitEnemies;
};
