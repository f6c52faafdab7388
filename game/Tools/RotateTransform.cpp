/*
 * Start draws one speed per axis, and Update advances a private clock, asks SpeedAt for the speed
 * at that time and rotates by it. The clock moves only in Update, so the build-up halts while
 * updates do.
 */
#include "Tools/RotateTransform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

void RotateTransform::Start() {
  engine::Random& random = engine::Random::Current();
  const bool spins[3] = {_spinX, _spinY, _spinZ};
  for (int axis = 0; axis < 3; ++axis) {
    // Drawn for every axis, so which axes spin does not change the random sequence after it.
    const float speed = random.Range(minSpeed, maxSpeed);
    _angleMaxVelocity[axis] = spins[axis] ? speed : 0.0f;
    _startAngleVelocity[axis] = 0.25f * _angleMaxVelocity[axis];
  }
}

glm::vec3 RotateTransform::SpeedAt(float runTime) const {
  if (runTime < _rotateAcceleDuration1) return _startAngleVelocity;
  // With phases of 1 and 2 seconds, a run time of 2 gives t = 0.5, so 0.625 of full speed. A zero
  // second phase jumps straight to full speed.
  float t = _rotateAcceleDuration2 > 0.0f ? (runTime - _rotateAcceleDuration1) / _rotateAcceleDuration2 : 1.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return _startAngleVelocity + (_angleMaxVelocity - _startAngleVelocity) * t;
}

void RotateTransform::Update() {
  float dt = engine::Time::deltaTime();
  _runTime += dt;
  glm::vec3 speed = SpeedAt(_runTime);
  if (_runTime >= _rotateAcceleDuration1) _currrentAngleVelocity = speed;
  // The multiplier scales the turn but not the clock, so a slowed spin still builds up on time.
  glm::vec3 step = speed * dt * _velocityMultipler;
  if (step != glm::vec3(0.0f)) transform().Rotate(step);
}
