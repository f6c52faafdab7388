/*
 * Gives the pool of PooledVFX, instantiated with this class itself, its own static names; taking,
 * returning and resetting go straight to that base.
 */
#pragma once
#include "Enemy/PooledVFX.h"

/// The pooled effect shown where an enemy dies.
class EnemyDieVFX : public PooledVFX<EnemyDieVFX> {
 public:
  ENGINE_CLONEABLE(EnemyDieVFX)

  static void Reset(engine::Template prefab) { ResetPool(std::move(prefab)); }
  static engine::GameObject* GetDieVFX() { return Take(); }
  static void ReturnDieVFX(engine::GameObject* effect) { GiveBack(effect); }
  static SimpleObjectPool* Pool() { return pool(); }
};
