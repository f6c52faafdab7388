#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

/// Spins its object about its own axes at random speeds that build up after a start: a quarter of
/// the speed for the first phase, then a linear rise to full speed. Level play slows it through
/// the multiplier and stops it by disabling the component (the timeline then pauses).
class RotateTransform : public engine::Component {
 public:
  ENGINE_CLONEABLE(RotateTransform)

  /// Degrees per second.
  float minSpeed = -10.0f;
  float maxSpeed = 10.0f;
  float _rotateAcceleDuration1 = 1.0f;
  float _rotateAcceleDuration2 = 2.0f;
  /// The axes that spin; an axis left out keeps a speed of 0. A flat drawing spins about z only:
  /// a turn about x or y would show it edge-on.
  bool _spinX = true;
  bool _spinY = true;
  bool _spinZ = true;

  float GetVelocityMultipler() const { return _velocityMultipler; }
  void SetVelocityMultipler(float multipler) { _velocityMultipler = multipler; }

  void Start() override;
  void Update() override;

  /// The speed per axis at `runTime` seconds.
  glm::vec3 SpeedAt(float runTime) const;
  glm::vec3 angleMaxVelocity() const { return _angleMaxVelocity; }
  float runTime() const { return _runTime; }

 private:
  glm::vec3 _angleMaxVelocity{0.0f};
  glm::vec3 _startAngleVelocity{0.0f};
  glm::vec3 _currrentAngleVelocity{0.0f};
  float _runTime = 0.0f;
  float _velocityMultipler = 1.0f;
};
