/*
 * Works out the boss's place and tilt each frame and writes them to the transform. Step runs
 * AppearingStep until the appear progress reaches 1, then NormalStep. Both advance the same
 * _moveProgress, so the swing keeps its phase when the state changes. LateUpdate stores the
 * position that the next SetPose subtracts to get the move direction.
 */
#include "Enemy/Boss/BossMovement.h"

#include <cmath>

float BossMovement::EaseOutBack(float x) {
  float u = x - 1.0f;
  return u * u * (2.70158f * u + 1.70158f) + 1.0f;
}

float BossMovement::EaseInOutQuad(float x) {
  return x < 0.5f ? 2.0f * x * x : 1.0f - std::pow(-2.0f * x + 2.0f, 2.0f) / 2.0f;
}

float BossMovement::Lerp(float a, float b, float t) { return a + (b - a) * EaseOutBack(t); }

void BossMovement::Start() {
  _lastPosition = transform().position();
  AppearingStep(engine::Time::deltaTime());
}

void BossMovement::Step(float dt) {
  if (_state == BossState::Appearing) {
    AppearingStep(dt);
  } else {
    NormalStep(dt);
  }
}

void BossMovement::LateUpdate() { _lastPosition = transform().position(); }

void BossMovement::AppearingStep(float dt) {
  _moveProgress += dt * 0.6f * 2.5f;
  float p = _appearProgress + dt * 0.35f;
  _appearProgress = p;
  if (p >= 1.0f) {
    _appearProgress = 0.0f;
    _state = BossState::Normal;
  }
  float x = bossOriginPos.x + std::sin(_moveProgress) * (gameHalfWidth - bossWidth / 2.0f);
  // EaseOutBack overshoots 1 by about a tenth before it settles, so with gameHeight 6 the boss
  // dips some 0.6 below its path and comes back up.
  float y = Lerp(gameHeight, 0.0f, p) + bossOriginPos.y + std::cos(2.0f * _moveProgress) * bossHeight * 0.3f;
  SetPose({x, y});
}

void BossMovement::NormalStep(float dt) {
  _moveProgress += dt * 0.6f * 2.5f * _velocityMultipler;
  float x = bossOriginPos.x + std::sin(_moveProgress) * (2.5f - bossWidth / 2.0f);
  float y = bossOriginPos.y + std::cos(2.0f * _moveProgress) * bossHeight * 0.3f;
  SetPose({x, y});
}

void BossMovement::SetPose(glm::vec2 xy) {
  engine::Transform& t = transform();
  glm::vec3 p = t.position();
  p.x = xy.x;
  p.y = xy.y;
  t.SetPosition(p);
  _moveDirection = p - _lastPosition;
  glm::vec3 e = t.localEulerAngles();
  e.z = -10.0f * std::cos(_moveProgress);
  t.SetLocalEulerAngles(e);
}
