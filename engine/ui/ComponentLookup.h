#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"

namespace engine {

/// The first component of type T on an object, remembered until the object's components change
/// (UI passes ask for the same components of the same elements every frame).
template <typename T>
class ComponentLookup {
 public:
  T* Get(const GameObject* object) const {
    if (object != object_ || !object || object->componentsVersion() != version_) {
      object_ = object;
      version_ = object ? object->componentsVersion() : 0;
      value_ = object ? object->GetComponent<T>() : nullptr;
    }
    return value_;
  }

 private:
  mutable const GameObject* object_ = nullptr;
  mutable uint64_t version_ = 0;
  mutable T* value_ = nullptr;
};

}  // namespace engine
