#pragma once
#include "Enemy/PooledVFX.h"

/// The pooled effect shown where a bullet hits an enemy.
class HitEnemyVFX : public PooledVFX<HitEnemyVFX> {
 public:
  ENGINE_CLONEABLE(HitEnemyVFX)

  static void Reset(engine::Template prefab) { ResetPool(std::move(prefab)); }
  static engine::GameObject* GetVFX() { return Take(); }
  static void ReturnVFX(engine::GameObject* effect) { GiveBack(effect); }
  static SimpleObjectPool* Pool() { return pool(); }
};
