/*
 * Runs the laser attack as a cycle of four states: wait in Finish, rear up in RotateTo, hold the
 * beam in Start, sink back in RotateFrom. The waits compare the time given to Tick with _timer,
 * while the two turns add up frame times in _runTime. Start sets the first _timer from
 * engine::Time::timeAsDouble, so Tick needs its time from the same clock.
 */
#include "Enemy/Boss/BossLaser.h"

#include <algorithm>
#include <cmath>

#include "Enemy/Boss/BossMovement.h"
#include "UserData/PlayData.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"

namespace {
constexpr float kHalfPi = 1.57079632679f;
}

float BossLaser::RandomInterval() const {
  return static_cast<float>(engine::Random::Current().Range(_minInterval, _maxInterval));
}

// Shifts both ends of the interval, which counts from the next RandomInterval; a wait already
// running keeps its end. Each call subtracts again, and the _fury flag of BossController keeps it
// to one.
void BossLaser::StartFury() {
  const PlayData* play = PlayData::instance();
  int level = play ? play->currentLevel : 1;
  int d = level <= 50 ? _minAccelerationTime : _maxAccelerationTime;
  _minInterval -= d;
  _maxInterval -= d;
}

void BossLaser::Start() {
  _timer = engine::Time::timeAsDouble() + _firstDelay + RandomInterval();
  _state = FireState::Finish;
}

void BossLaser::Tick(double now, float dt) {
  switch (_state) {
    case FireState::Finish:
      if (now < _timer) return;
      // Movement stays off until RotateFrom ends, while Pose sets the position and rotation.
      SetMovementEnabled(false);
      _state = FireState::RotateTo;
      _beginRotation = transform().localRotation();
      _endRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
      _beginPosition = transform().position();
      _endPosition = _beginPosition + glm::vec3(0.0f, _offsetY, 0.0f);
      _runTime = 0.0f;
      return;
    case FireState::RotateTo: {
      _runTime += dt;
      // Eased up: the boss rears before it fires. The phase stops at the quarter turn, so a frame
      // that overshoots the duration still ends fully upright and lifted.
      float phase = _rotateDuration > 0.0f ? std::min(_runTime / _rotateDuration, 1.0f) : 1.0f;
      // The sine rises fast and then slows: half of the duration already gives about 0.71 of the
      // turn and lift.
      Pose(std::sin(phase * kHalfPi));
      if (_runTime >= _rotateDuration) {
        _state = FireState::Start;
        LaserStart();
        _timer = now + _lasterDuration;
      }
      return;
    }
    case FireState::Start:
      if (now < _timer) return;
      LaserStop();
      _state = FireState::RotateFrom;
      // Swaps the ends: the way back starts from the pose as it stands now and leads to the one
      // saved when the wait ended.
      _endRotation = _beginRotation;
      _beginRotation = transform().localRotation();
      _endPosition = _beginPosition;
      _beginPosition = transform().position();
      _runTime = 0.0f;
      return;
    case FireState::RotateFrom:
      _runTime += dt;
      // Linear, unlike the rise. Pose clamps the value, so a late frame stops at the saved pose.
      Pose(_rotateDuration > 0.0f ? _runTime / _rotateDuration : 1.0f);
      if (_runTime >= _rotateDuration) {
        _state = FireState::Finish;
        SetMovementEnabled(true);
        _timer = now + RandomInterval();
      }
      return;
  }
}

void BossLaser::Pose(float t) {
  float a = std::clamp(t, 0.0f, 1.0f);
  engine::Transform& tr = transform();
  tr.SetLocalRotation(glm::slerp(_beginRotation, _endRotation, a));
  tr.SetPosition(_beginPosition + (_endPosition - _beginPosition) * a);
}

void BossLaser::LaserStart() {
  // Without a beam object nothing is shown, but the states keep their timing.
  if (engine::GameObject* beam = _laser.Get()) beam->SetActive(true);
}

void BossLaser::LaserStop() {
  if (engine::GameObject* beam = _laser.Get()) beam->SetActive(false);
}

void BossLaser::SetMovementEnabled(bool enabled) {
  if (BossMovement* m = _movement.Get()) m->SetEnabled(enabled);
}

void BossLaser::RemapRefs(const engine::CloneMap& map) { map.Remap(_movement, _laser); }
