#pragma once
#include "Tools/Singleton/SceneSingleton.h"

/// A scene singleton whose object also survives scene loads.
template <typename T>
class PersistentSingleton : public SceneSingleton<T> {
 public:
  void Awake() override {
    SceneSingleton<T>::Awake();
    // Marked even on a doomed duplicate; it is destroyed all the same.
    engine::Engine::Current().DontDestroyOnLoad(this->gameObject());
  }

 protected:
  PersistentSingleton() = default;
  PersistentSingleton(const PersistentSingleton& other) : SceneSingleton<T>(other) {}
};
