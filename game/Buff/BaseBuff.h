#pragma once
#include <memory>
#include <typeindex>

#include "Buff/BaseBuffParameter.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class BaseBuff;

/// An effect's component type, known at run time: lets the manager remember an enemy-wide effect
/// and attach it again to enemies that appear later.
struct BuffType {
  std::type_index id;
  /// The object's live component of this type, or a new one.
  BaseBuff* (*getOrAdd)(engine::GameObject& root);

  template <typename T>
  static BuffType Of() {
    return {std::type_index(typeid(T)), [](engine::GameObject& root) -> BaseBuff* {
              if (T* existing = root.GetComponent<T>()) return existing;
              return root.AddComponent<T>();
            }};
  }
  bool operator==(const BuffType& other) const { return id == other.id; }
};

/// A timed effect on the object it is attached to. Lives from its first StartEffect until its
/// EndEffect, and is destroyed at the end of that frame. Times are on the scaled game clock.
class BaseBuff : public engine::Component {
 public:
  float _duration = 0.0f;
  /// Game time at which the effect ends.
  float _timer = 0.0f;

  virtual void StartEffect(const std::shared_ptr<BaseBuffParameter>& parameter);
  virtual void EndEffect();
  /// The per-frame step.
  virtual void Step();

  void Update() override { Step(); }
};
