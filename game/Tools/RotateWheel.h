#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

/// Turns a wheel by the distance its object travels.
class RotateWheel : public engine::Component {
 public:
  ENGINE_CLONEABLE(RotateWheel)

  /// Degrees per world unit travelled.
  float angleSpeed = 360.0f;

  void Awake() override;
  void Update() override;

 private:
  glm::vec3 _lastPosition{0.0f};
  glm::vec3 _rotateAngle{0.0f};
  engine::Transform* _parent = nullptr;
};
