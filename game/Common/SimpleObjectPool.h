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
  /// handed back while `maxFreeCopies` copies are free already is destroyed instead.
  void ReturnObjectToPool(engine::GameObject* element);
  /// Destroys every copy and empties the pool.
  void Clear();
  /// Deactivates every copy; the cache slot is left as it is.
  void ResetAllObjectsToPool();

  /// Every copy the pool made, in creation order (copies destroyed by others read as empty).
  const std::vector<engine::Ref<engine::GameObject>>& items() const { return _items; }

  bool allowGrow = true;
  /// The most free copies the pool keeps (0: no bound). Copies in use are never limited, so every
  /// request is still answered; after a burst the surplus goes as it comes back.
  size_t maxFreeCopies = 0;

 private:
  static bool IsFree(const engine::GameObject* object) {
    return object && !object->destroyRequested() && !object->activeInHierarchy();
  }
  engine::GameObject* CreateCopy();
  /// Destroys `element` when enough copies are free without it and it is one of the pool's.
  bool DropSurplus(engine::GameObject* element);

  engine::Template _template;
  std::vector<engine::Ref<engine::GameObject>> _items;
  engine::Ref<engine::GameObject> _firstItem;
};
