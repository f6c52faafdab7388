#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"

/// Moves one enemy through the 2D physics: launches it at a random angle from the vertical, eases
/// its speed in from a slow start to the level's speed for its size, then caps its speed while
/// physics lets it fall and bounce. Freezes it while the game pauses the enemies.
/// Angles are degrees from the downward vertical, positive towards +x.
class EnemyMovement : public engine::Component {
 public:
  ENGINE_CLONEABLE(EnemyMovement)

  /// Every enemy body that starts moving (the buff manager attaches its effects).
  static inline engine::Event<engine::GameObject*> onEnemyMovementAwake;

  /// Bound of the random launch angle.
  int maxAngle = 45;
  float _startSpeed = 0.5f;
  /// Seconds of the appearance, at least 1.
  float _appearDuration = 3.0f;
  float _furySpeedMultipler = 1.3f;

  EnemyMovement() = default;
  EnemyMovement(const EnemyMovement& other);

  void InitSpeed(float speed);
  void InitForSplit(float angle, glm::vec2 velocity);
  void InitForBossLevel(glm::vec3 moveDirection, bool fury);
  void StartFury();
  void Stop();
  void Resume();

  float GetVelocityMultipler() const { return _velocityMultipler; }
  void SetVelocityMultipler(float multipler) { _velocityMultipler = multipler; }
  bool IsSpawnByBoss() const { return _isSpawnByBoss; }
  bool IsAppearFinish() const { return _appearFinished; }
  bool IsSleeping() const { return _isSleeping; }
  float speed() const { return _speed; }
  float runTime() const { return _runTime; }
  float startSpeed() const { return _startSpeed; }
  bool movingUp() const { return _moveUp; }

  /// (sin a * s, -cos a * s); zero for |s| <= 1e-5.
  static glm::vec2 CalcVelocity(float angle, float speed);
  /// The launch angle for a draw r in [-maxAngle, maxAngle): sign(r) * max(|r|, 10), sign(0) = +1.
  static float AngleForDraw(int r);
  float RandomAngle() const;

  void Update() override { Tick(); }
  /// The per-frame step (the boss's movement replaces it).
  virtual void Tick();

 protected:
  float GetMaxSpeed() const;
  void CheckPauseAndResume();
  void AccelerateWhenAppear();
  void AccelerateForNormalLevel();
  void AccelerateForBossLevel();
  void LimitVelocity();
  void InitVelocity(float angle, float speed);
  /// The appearance curve's start for the current start speed.
  void InitRunTime();

  engine::Rigidbody2D* _rigidbody = nullptr;
  float _velocityMultipler = 1.0f;
  glm::vec3 _velocityBeforeSleep{0.0f};
  float _speed = 0.0f;
  bool _isSleeping = false;
  float _runTime = 0.0f;
  bool _isSpawnByBoss = false;
  bool _moveUp = false;
  bool _appearFinished = false;
  bool _enterFury = false;

 private:
  glm::vec2 Velocity() const;
  void SetVelocity(glm::vec2 v);
};
