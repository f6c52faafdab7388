#pragma once
#include <glm/glm.hpp>

#include "Enemy/EnemyMovement.h"
#include "engine/core/Engine.h"

/// The boss's path: glides in from above, then swings from side to side on a fixed figure-like
/// path, tilting with its swing. Sets the transform directly (no physics), its z stays.
class BossMovement : public EnemyMovement {
 public:
  ENGINE_CLONEABLE(BossMovement)

  enum class BossState : int { Appearing = 0, Normal = 1 };

  /// Height above the rest point from which the boss glides in.
  float gameHeight = 6.0f;
  /// Not read.
  float gameWidth = 5.0f;
  /// Half width of the swing while appearing, before subtracting half the boss.
  float gameHalfWidth = 2.5f;
  float bossWidth = 2.0f;
  float bossHeight = 2.0f;
  /// Rest point of the path; its z is not used.
  glm::vec3 bossOriginPos{0.0f};

  BossMovement() = default;

  glm::vec3 MoveDirection() const { return _moveDirection; }
  BossState state() const { return _state; }
  float moveProgress() const { return _moveProgress; }

  static float EaseOutBack(float x);
  static float EaseInOutQuad(float x);
  static float Lerp(float a, float b, float t);

  void Start() override;
  void Tick() override { Step(engine::Time::deltaTime()); }
  void LateUpdate() override;
  /// One frame of the path with frame time `dt`.
  void Step(float dt);

 private:
  void AppearingStep(float dt);
  void NormalStep(float dt);
  void SetPose(glm::vec2 xy);

  BossState _state = BossState::Appearing;
  float _moveProgress = 0.0f;
  float _appearProgress = 0.0f;
  glm::vec3 _lastPosition{0.0f};
  glm::vec3 _moveDirection{0.0f};
};
