#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"

class EnemyController;
class Gem;
class PlayerAbilities;
class PlayerHealth;
class PowerUp;

/// The contact side of the loaded character: its trigger collider meets enemies, boss lasers,
/// gems and power-up pickups. Also carries the character's fire point and muzzle flash.
class CharacterCollider : public engine::Component {
 public:
  ENGINE_CLONEABLE(CharacterCollider)

  engine::ParticleSystem* flashParticles() const { return _flash.Get(); }

  void SetColliderEnabled(bool enabled);
  void HitGem(Gem* gem);
  void HitEnemy(EnemyController* enemy);
  void HitPowerUp(PowerUp* powerUp);

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void RemapRefs(const engine::CloneMap& map) override;

  /// Where bullets appear.
  engine::Ref<engine::GameObject> firePoint;
  engine::Ref<engine::Collider2D> _collider;
  /// Muzzle flash, may be none.
  engine::Ref<engine::ParticleSystem> _flash;
  engine::Ref<PlayerHealth> health;
  engine::Ref<PlayerAbilities> playerAbilities;
  bool invincible = false;
};
