#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Identifies one listener of an Event so it can be removed.
struct ListenerId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const ListenerId&) const = default;
};

/// A multicast event. A raise calls the listeners registered when it began, in registration
/// order; listeners added or removed during a raise take effect from the next raise, so a
/// handler may change the list (or raise again) without crashing or skipping anyone.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  ListenerId Add(Handler handler, const void* owner = nullptr) {
    ListenerId id{nextId_++};
    Mutable().push_back({id, owner, std::move(handler)});
    return id;
  }
  ListenerId operator+=(Handler handler) { return Add(std::move(handler)); }

  /// Removes one listener; returns whether it was present.
  bool Remove(ListenerId id) {
    if (!list_) return false;
    auto& v = Mutable();
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it->id == id) {
        v.erase(it);
        return true;
      }
    }
    return false;
  }
  /// Removes every listener registered with this owner.
  void RemoveOwner(const void* owner) {
    if (!list_ || !owner) return;
    auto& v = Mutable();
    std::erase_if(v, [owner](const Entry& e) { return e.owner == owner; });
  }
  void Clear() { list_.reset(); }
  size_t size() const { return list_ ? list_->size() : 0; }
  bool empty() const { return size() == 0; }

  void Raise(Args... args) const {
    auto snapshot = list_;  // copy-on-write: changes during the raise touch a new list
    if (!snapshot) return;
    for (const Entry& e : *snapshot) e.handler(args...);
  }
  void operator()(Args... args) const { Raise(args...); }

 private:
  struct Entry {
    ListenerId id;
    const void* owner;
    Handler handler;
  };
  std::vector<Entry>& Mutable() {
    if (!list_) {
      list_ = std::make_shared<std::vector<Entry>>();
    } else if (list_.use_count() > 1) {
      list_ = std::make_shared<std::vector<Entry>>(*list_);
    }
    return *list_;
  }

  std::shared_ptr<std::vector<Entry>> list_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
