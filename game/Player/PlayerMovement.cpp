#include "Player/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include "Tools/ScreenTouchHandler.h"
#include "engine/core/Engine.h"
#include "engine/render/Screen.h"

void PlayerMovement::Setup(engine::Transform* alignPoint) {
  _alignPoint = alignPoint ? alignPoint->gameObject() : nullptr;
}

void PlayerMovement::Start() {
  _screenTouchHandler = GetComponent<ScreenTouchHandler>();
  // The screen's width stands for the whole 2 x _xRange, so the pixel dead zone becomes world units.
  int width = engine::Screen::width();
  _positionTolerance = width > 0 ? _tolerance * (2.0f * _xRange / static_cast<float>(width)) : 0.0f;
  // Not quite 180 degrees, so that turning back always goes the same way round.
  _faceToLeft = engine::EulerToQuat({0.0f, 179.9f, 0.0f});
  _faceToRight = glm::quat(1, 0, 0, 0);
  Reset();
}

void PlayerMovement::Reset() {
  transform().SetPosition(_startPosition);
  transform().SetRotation(_faceToRight);
  _shouldFaceToRight = true;
}

void PlayerMovement::Update() {
  ScreenTouchHandler* touch = _screenTouchHandler.Get();
  if (!touch || !touch->isScreenTouched()) return;
  float x = touch->GetWorldPosition().x;
  MovePlayer(x);
  RotatePlayer(x);
}

void PlayerMovement::MovePlayer(float targetX) {
  glm::vec3 position = transform().position();
  // Without a character there is no fire point: the player object itself is brought under the finger.
  float a = _alignPoint ? _alignPoint->transform().position().x : position.x;
  if (std::fabs(targetX - a) <= _positionTolerance) return;
  float goalX = std::clamp(position.x + (targetX - a), -_xRange, _xRange);
  float step = _speed * engine::Time::deltaTime();
  float dx = goalX - position.x;
  if (std::fabs(dx) <= step) {
    position.x = goalX;
  } else {
    position.x += dx > 0 ? step : -step;
  }
  transform().SetPosition(position);
}

void PlayerMovement::RotatePlayer(float touchX) {
  float x = transform().position().x;
  if (std::fabs(x - touchX) > _positionTolerance) _shouldFaceToRight = x <= touchX;
  const glm::quat& goal = _shouldFaceToRight ? _faceToRight : _faceToLeft;
  transform().SetRotation(glm::slerp(transform().rotation(), goal, _rotateSmooth));
}

void PlayerMovement::RemapRefs(const engine::CloneMap& map) { map.Remap(_alignPoint, _screenTouchHandler); }
