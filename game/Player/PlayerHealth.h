#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/Animator.h"

/// The player's hit points: one by default, so the first enemy that reaches the character ends
/// the level.
class PlayerHealth : public engine::Component {
 public:
  ENGINE_CLONEABLE(PlayerHealth)

  /// Animator flag of the dead character.
  static int DeadHash();

  void Reset();
  void Die();
  void SetAnimator(engine::Animator* animator) { _animator = animator; }
  /// One hit; dies when the hit points run out while alive.
  void HitEnemy();

  bool alive() const { return _alive; }
  int hp() const { return _hp; }

  void RemapRefs(const engine::CloneMap& map) override { map.Remap(_animator); }

  int originalHp = 1;
  /// Raised once per death; the scene binds the level loop's OnPlayerDied to it.
  engine::Event<> onDied;

 private:
  friend class CharacterCollider;
  int _hp = 1;
  bool _alive = true;
  engine::Ref<engine::Animator> _animator;
};
