#pragma once
#include "Pet/PetAbility.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

class SimpleObjectPool;

/// Fires waves of arrows in a fan from the pet during the play. Value 1 is the arrows' damage in
/// percent of the player's output per second, value 2 the seconds a hit enemy stays slowed.
class ArrowShooting : public PetAbility {
 public:
  ENGINE_CLONEABLE(ArrowShooting)

  /// Raised to 2 at a start if lower.
  int _arrowsPerWave = 5;
  int _totalWaves = 3;
  /// Opening of the fan, degrees.
  float _waveAngle = 30.0f;
  /// Units per second.
  float _arrowSpeed = 12.0f;
  engine::Template _arrowTemplate;
  engine::Ref<engine::GameObject> _firePoint;
  /// Restarted at each wave.
  engine::Ref<engine::GameObject> _fireVfx;

  void Init(const PetDefinition& pet, PlayerController* player) override;
  void StartEffect() override;
  void EndEffect() override;
  void Step() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;

  float startAngle() const { return _startAngle; }
  float deltaAngle() const { return _deltaAngle; }
  float fireInterval() const { return _fireInterval; }
  int wavesToFire() const { return _wavesToFire; }
  int firePower() const { return _firePower; }
  float stunDuration() const { return _stunDuration; }

 private:
  void Fire();

  float _fireInterval = 0.0f;
  int _wavesToFire = 0;
  float _startAngle = 0.0f;
  float _deltaAngle = 0.0f;
  /// Scaled game time of the next wave.
  float _nextFireTime = 0.0f;
  int _firePower = 0;
  float _stunDuration = 0.0f;
  /// The arrow pool this pet made.
  const SimpleObjectPool* _pool = nullptr;
};
