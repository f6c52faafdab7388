#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

/// Keeps an effect scaled with the object it is attached to (set by level play before the
/// effect's first frame). An enemy at local x scale 0.75 leaves the effect at its own scale.
class SyncLocalScale : public engine::Component {
 public:
  ENGINE_CLONEABLE(SyncLocalScale)

  /// The object whose scale is followed.
  engine::Ref<engine::GameObject> parent;
  bool _syncX = true;
  bool _syncY = true;
  bool _syncZ = true;

  void Start() override;
  void Update() override { DoAsyncLocalScale(); }
  void DoAsyncLocalScale();

  /// The parent's x scale over 0.75, to two decimals with halves to even.
  static float MultiplierFor(float parentScaleX);

  void RemapRefs(const engine::CloneMap& map) override;

 private:
  float _lastMultipler = 0.0f;
  glm::vec3 _initLocalScale{1.0f};
  glm::vec3 _currentLocalScale{1.0f};
};
