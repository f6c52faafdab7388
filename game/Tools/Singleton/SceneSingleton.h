#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

/// Base of scene components that exist once. The first instance to be created wins; a later
/// one destroys its whole object (at the end of the frame, so subclasses' Awake still runs on it).
template <typename T>
class SceneSingleton : public engine::Component {
 public:
  /// The registered instance, or nullptr when none registered yet or it was destroyed.
  static T* instance() { return s_instance.Get(); }

  void Awake() override {
    if (s_instance) {
      engine::Destroy(gameObject());
      return;
    }
    s_instance.Reset(static_cast<T*>(this));
  }

  void OnDestroy() override {
    if (s_instance.Get() == static_cast<T*>(this)) s_instance.Reset();
  }

 protected:
  SceneSingleton() = default;
  SceneSingleton(const SceneSingleton& other) : engine::Component(other) {}

 private:
  // A weak handle: an engine torn down without its destroy pass (tests) leaves no dangling pointer.
  static inline engine::Ref<T> s_instance;
};
