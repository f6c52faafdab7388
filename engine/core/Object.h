#pragma once
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

/// Shared liveness flag of an engine object; weak handles hold it so they never dangle.
struct ObjectLife {
  bool alive = true;
};

/// Base of everything a weak handle can point at (game objects and components).
class Object {
 public:
  Object() : life_(std::make_shared<ObjectLife>()) {}
  Object(const Object&) : life_(std::make_shared<ObjectLife>()) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { life_->alive = false; }

  const std::shared_ptr<ObjectLife>& life() const { return life_; }
  /// True once the end-of-frame pass has removed this object; its memory is gone right after.
  bool IsGone() const { return !life_->alive; }

 private:
  friend class Engine;
  std::shared_ptr<ObjectLife> life_;
};

/// Weak handle to an engine object: tests as empty once the object is destroyed (after the
/// end-of-frame pass), never dangles, cheap to copy.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* ptr) { Reset(ptr); }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.RawUnchecked()), life_(other.LifeUnchecked()) {}

  void Reset(T* ptr = nullptr) {
    ptr_ = ptr;
    if (ptr) {
      life_ = static_cast<const Object*>(ptr)->life();
    } else {
      life_.reset();
    }
  }

  T* Get() const { return (ptr_ && life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

  T* RawUnchecked() const { return ptr_; }
  const std::shared_ptr<ObjectLife>& LifeUnchecked() const { return life_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
