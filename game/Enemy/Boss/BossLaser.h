#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class BossMovement;

/// The boss's laser: from time to time it stops the boss, turns it upright, lifts it a little,
/// fires its beam down the play area for a few seconds and puts the boss back exactly where it
/// stopped. Fury shortens the pauses. It runs on the scaled clock and ignores the enemy pause
/// after the player's death: a boss keeps firing over a lost level.
class BossLaser : public engine::Component {
 public:
  ENGINE_CLONEABLE(BossLaser)

  enum class FireState : int { Finish = 0, Start = 1, RotateTo = 2, RotateFrom = 3 };

  /// Disabled while the laser phase runs: the path and its phase freeze.
  engine::Ref<BossMovement> _movement;
  /// Extra seconds before the first laser.
  float _firstDelay = 5.0f;
  /// Seconds the beam stays on.
  float _lasterDuration = 5.0f;
  /// Smallest pause between lasers, seconds.
  int _minInterval = 3;
  /// Exclusive upper bound of the pause, seconds.
  int _maxInterval = 6;
  /// The beam.
  engine::Ref<engine::GameObject> _laser;
  /// Seconds to turn upright, and to turn back.
  float _rotateDuration = 0.2f;
  /// Height the boss rises while it fires.
  float _offsetY = 0.5f;
  /// Pause reduction at fury on levels up to 50, and above 50.
  int _minAccelerationTime = 1;
  int _maxAccelerationTime = 2;

  BossLaser() = default;

  FireState state() const { return _state; }
  /// Scaled-clock time of the next state change.
  double timer() const { return _timer; }

  /// A pause drawn as an integer from the smallest pause up to the bound less one.
  float RandomInterval() const;
  /// Called once when the boss turns furious: the later pauses are shorter.
  void StartFury();

  void Start() override;
  void Update() override { Tick(engine::Time::timeAsDouble(), engine::Time::deltaTime()); }
  /// One frame with the scaled clock at `now` and frame time `dt`.
  virtual void Tick(double now, float dt);
  virtual void LaserStart();
  virtual void LaserStop();
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void SetMovementEnabled(bool enabled);
  /// The pose at fraction `t` (clamped) of the current turn.
  void Pose(float t);

  glm::quat _beginRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat _endRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _beginPosition{0.0f};
  glm::vec3 _endPosition{0.0f};
  float _runTime = 0.0f;
  // Double: a float clock loses the frame's precision within hours of play.
  double _timer = 0.0;
  FireState _state = FireState::Finish;
};
