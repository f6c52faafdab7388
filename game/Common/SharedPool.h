#pragma once
#include <memory>
#include <utility>

#include "Common/SimpleObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

/// The one pool of a kind, held for the process by the class that uses it (`Owner`: bullets,
/// arrows, gems, their flying copies, hit and death effects). The owner replaces it whenever its
/// template is set; until then a take gives nothing and a handed-back object is only switched off.
template <typename Owner>
class SharedPool {
 public:
  /// Free copies an owner's pool keeps at most (each holds a switched-off body, a bullet's or a
  /// gem's, in the physics world). Above what play leaves free (the busy bench's bullet pool
  /// settles at about 70 copies), so play reuses as before, while a burst leaves no heap of idle
  /// copies behind.
  static constexpr size_t kMaxFreeCopies = 128;

  /// Destroys the old pool's copies (in use or not) and starts an empty pool of `prefab` (an
  /// empty template makes a pool that hands out nothing).
  static void Replace(engine::Template prefab) {
    if (s_pool) s_pool->Clear();
    auto fresh = std::make_unique<SimpleObjectPool>(std::move(prefab), 0);
    fresh->maxFreeCopies = kMaxFreeCopies;
    s_pool = std::move(fresh);
  }
  /// Destroys every copy and drops the pool.
  static void Drop() {
    if (s_pool) s_pool->Clear();
    s_pool.reset();
  }
  /// An inactive copy for the caller to activate and reset; nullptr without a pool.
  static engine::GameObject* Take() { return s_pool ? s_pool->GetPooledObject() : nullptr; }
  /// Hands a copy back; it is switched off at once.
  static void GiveBack(engine::GameObject* object) {
    if (!object) return;
    if (s_pool) {
      s_pool->ReturnObjectToPool(object);
    } else {
      object->SetActive(false);
    }
  }
  /// Every copy back in the pool.
  static void ResetAll() {
    if (s_pool) s_pool->ResetAllObjectsToPool();
  }
  static SimpleObjectPool* get() { return s_pool.get(); }

 private:
  static inline std::unique_ptr<SimpleObjectPool> s_pool;
};
