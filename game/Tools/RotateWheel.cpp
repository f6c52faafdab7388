/*
 * Compares the position with the last one each frame and turns the distance moved into a rotation
 * about x, signed by the direction of travel and the parent's facing.
 */
#include "Tools/RotateWheel.h"

#include "engine/core/Transform.h"

void RotateWheel::Awake() {
  _lastPosition = transform().position();
  _parent = transform().parent();
}

void RotateWheel::Update() {
  glm::vec3 p = transform().position();
  float d = glm::distance(p, _lastPosition);
  if (!(d > 0.0f)) return;
  bool movedLeft = p.x < _lastPosition.x;
  bool parentRightHasPositiveZ = _parent && _parent->right().z > 0.0f;
  float sign;
  if (movedLeft) {
    sign = parentRightHasPositiveZ ? 1.0f : -1.0f;
  } else {
    // A move with no change in x also lands here.
    sign = parentRightHasPositiveZ ? -1.0f : 1.0f;
  }
  // At 360 degrees per unit, moving 0.5 units turns 180 degrees.
  _rotateAngle.x = d * angleSpeed;
  transform().Rotate(_rotateAngle * sign);
  _lastPosition = transform().position();
}
