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
  if (maxCopies > 0 && _items.size() > maxCopies && DropSurplus(element)) return;
  if (!_firstItem) _firstItem.Reset(element);
}

bool SimpleObjectPool::DropSurplus(engine::GameObject* element) {
  // Copies destroyed by others count for nothing.
  std::erase_if(_items, [](const engine::Ref<engine::GameObject>& item) { return !item; });
  if (_items.size() <= maxCopies) return false;
  auto it = std::find_if(_items.begin(), _items.end(),
                         [element](const engine::Ref<engine::GameObject>& item) { return item.Get() == element; });
  if (it == _items.end()) return false;  // not one of ours: only switched off
  _items.erase(it);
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
