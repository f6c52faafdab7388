#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

/// Keeps a shadow on the ground under the component's parent and shrinks it with height.
class Shadow : public engine::Component {
 public:
  ENGINE_CLONEABLE(Shadow)

  /// The shadow that is moved and scaled.
  engine::Ref<engine::GameObject> _shadow;
  float _groundPositionY = 0.0f;
  /// Height above the ground at which the shadow has shrunk to nothing.
  float _disappearDistance = 1.0f;

  void Start() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  engine::Transform* _parentTransform = nullptr;
  glm::vec3 _shadowPosition{0.0f};
  glm::vec3 _originalLocalScale{1.0f};
};
