#pragma once
#include <vector>

#include "Pet/PetAbility.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"

class EnemyController;

/// For the play, a flame stream up from the pet. An enemy entering it takes one hit of value 2
/// percent of the player's output per second, then three burns of a tenth of that over three
/// seconds, and cannot be hit again until its burns are over. Value 1 is the flame's reach as a
/// fraction of the way from the flame's root to the top of the safe zone.
class FireGun : public PetAbility {
 public:
  ENGINE_CLONEABLE(FireGun)

  /// Burning effect placed on a hit enemy.
  engine::Template _fireTemplate;
  /// The flame stream, shown while playing.
  engine::Ref<engine::GameObject> _fireRoot;
  /// Stretched with the flame's length.
  std::vector<engine::Ref<engine::ParticleSystem>> _fireChildren;
  /// The flame's trigger area on the layer "Spell". It reaches along its local y and grows from
  /// its near end.
  engine::Ref<engine::GameObject> _colliderGo;
  /// Size factor of the burning effect on a boss.
  float _bossFireBallMultipler = 5.0f;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void StartEffect() override;
  void EndEffect() override;
  void RemapRefs(const engine::CloneMap& map) override;

  /// A contact of an enemy with the flame's trigger area.
  void OnEnemyTriggerEnter(EnemyController* enemy);

  float firePower() const { return _firePower; }
  float heightAdapterMultipler() const { return _heightAdapterMultipler; }

 private:
  void Fire();
  void AdjustFiresHeight(float muitipler);
  void InstantiateFire(EnemyController& enemy);

  float _firePower = 0.0f;
  float _initialScaleY = 1.0f;
  float _initialLocalPositionY = 0.0f;
  std::vector<float> _initialStartSpeeds;
  float _heightAdapterMultipler = 1.0f;
};
