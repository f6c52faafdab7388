#include "Common/SimpleObjectPool.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"

SimpleObjectPool::SimpleObjectPool(engine::Template prefab, int initSize) : _template(std::move(prefab)) {
  for (int i = 0; i < initSize; ++i)
    if (engine::GameObject* copy = CreateCopy()) copy->SetActive(false);
}

engine::GameObject* SimpleObjectPool::GetPooledObject() {
  if (engine::GameObject* cached = _firstItem.Get()) {
    _firstItem.Reset();
    // Someone may have reactivated it after handing it back: then it is in use, not free.
    if (IsFree(cached)) return cached;
  }
  for (auto& item : _items)
    if (engine::GameObject* g = item.Get(); IsFree(g)) return g;
  if (!allowGrow) return nullptr;
  engine::GameObject* copy = CreateCopy();
  // Takers always activate what they get, so a copy of an active template goes out inactive too.
  if (copy) copy->SetActive(false);
  return copy;
}

void SimpleObjectPool::ReturnObjectToPool(engine::GameObject* element) {
  if (!element || element->IsGone()) return;
  element->SetActive(false);
  // Fewer copies than the bound cannot have too many free: no scan for the pools of play.
  if (maxFreeCopies > 0 && _items.size() > maxFreeCopies && DropSurplus(element)) return;
  if (!_firstItem) _firstItem.Reset(element);
}

bool SimpleObjectPool::DropSurplus(engine::GameObject* element) {
  // Copies destroyed by others count for nothing.
  std::erase_if(_items, [](const engine::Ref<engine::GameObject>& item) { return !item; });
  size_t free = 0;
  auto mine = _items.end();
  for (auto it = _items.begin(); it != _items.end(); ++it) {
    engine::GameObject* g = it->Get();
    if (g == element) {
      mine = it;
    } else if (IsFree(g)) {
      ++free;
    }
  }
  if (mine == _items.end() || free < maxFreeCopies) return false;  // a foreign object is only switched off
  _items.erase(mine);
  engine::Destroy(element);
  return true;
}

void SimpleObjectPool::Clear() {
  for (auto& item : _items)
    if (engine::GameObject* g = item.Get()) engine::Destroy(g);
  _items.clear();
  if (engine::GameObject* cached = _firstItem.Get()) engine::Destroy(cached);
  _firstItem.Reset();
}

void SimpleObjectPool::ResetAllObjectsToPool() {
  for (auto& item : _items)
    if (engine::GameObject* g = item.Get()) g->SetActive(false);
}

engine::GameObject* SimpleObjectPool::CreateCopy() {
  engine::GameObject* copy = _template.Instantiate();
  if (copy) _items.emplace_back(copy);
  return copy;
}
