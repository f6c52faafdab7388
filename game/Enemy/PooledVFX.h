#pragma once
#include <utility>

#include "Common/SharedPool.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

/// Shared behaviour of the pooled hit and death effects: one shared pool per effect class, built
/// from the current theme's template. An activated effect goes back to its pool after `lifeTime`
/// seconds of scaled time; deactivating it earlier cancels that.
template <typename Self>
class PooledVFX : public engine::Component {
 public:
  float lifeTime = 2.0f;

  PooledVFX() = default;
  PooledVFX(const PooledVFX& other) : engine::Component(other), lifeTime(other.lifeTime) {}

  void OnEnable() override { _return = StartCoroutine(ReturnLater()); }
  void OnDisable() override {
    if (_return) StopCoroutine(_return);
    _return = {};
  }

 protected:
  using Pool = SharedPool<Self>;
  /// Replaces the pool (the old one's copies are destroyed) by an empty one of `prefab`.
  static void ResetPool(engine::Template prefab) { Pool::Replace(std::move(prefab)); }
  /// An inactive effect for the caller to place and activate; nullptr before the first reset.
  static engine::GameObject* Take() { return Pool::Take(); }
  static void GiveBack(engine::GameObject* effect) { Pool::GiveBack(effect); }
  static SimpleObjectPool* pool() { return Pool::get(); }

 private:
  engine::Routine ReturnLater() {
    co_await engine::WaitForSeconds(lifeTime);
    _return = {};
    GiveBack(gameObject());
  }

  engine::RoutineHandle _return;
};
