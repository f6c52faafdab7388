#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

/// Reusable copies of one template. Hands out inactive copies only; the taker activates a copy,
/// resets it, and hands it back when done. A one-slot cache makes take-after-give-back constant time.
class SimpleObjectPool {
 public:
  /// Creates `initSize` copies, each deactivated at once.
  SimpleObjectPool(engine::Template prefab, int initSize);

  /// A free (inactive) copy, a new one when none is free and growth is allowed, else nullptr.
  engine::GameObject* GetPooledObject();
  /// Deactivates `element`; it goes to the cache slot if that is empty. A copy of this pool
  /// handed back while the pool holds more than `maxCopies` is destroyed instead.
  void ReturnObjectToPool(engine::GameObject* element);
  /// Destroys every copy and empties the pool.
  void Clear();
  /// Deactivates every copy; the cache slot is left as it is.
  void ResetAllObjectsToPool();

  /// Every copy the pool made, in creation order (copies destroyed by others read as empty).
  const std::vector<engine::Ref<engine::GameObject>>& items() const { return _items; }

  bool allowGrow = true;
  /// The most copies the pool keeps (0: no bound). Growth past it still answers every request;
  /// the surplus goes as it comes back, so the pool shrinks to the bound after a burst.
  size_t maxCopies = 0;

 private:
  static bool IsFree(const engine::GameObject* object) {
    return object && !object->destroyRequested() && !object->activeInHierarchy();
  }
  engine::GameObject* CreateCopy();
  /// Destroys `element` when the pool is over its bound and it is one of the pool's copies.
  bool DropSurplus(engine::GameObject* element);

  engine::Template _template;
  std::vector<engine::Ref<engine::GameObject>> _items;
  engine::Ref<engine::GameObject> _firstItem;
};
