/*
 * Launches an enemy through its Rigidbody2D, then on each Tick handles the pause first, shapes the
 * speed while the enemy is appearing, and caps it last. InitSpeed has to run before InitForSplit
 * or InitForBossLevel, since both build on the body and the level speed it stores. Split enemies
 * re-enter the normal easing curve, while boss children follow a thrown arc; _appearFinished ends
 * either one. From then on physics steers and Tick only pauses and caps.
 */
#include "Enemy/EnemyMovement.h"

#include <algorithm>
#include <cmath>

#include "Stats/SessionStats.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace {
constexpr float kPi = 3.14159265358979f;
float Length(glm::vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

// Copies the settings only: a clone has no body pointer and zero speed until its own InitSpeed.
EnemyMovement::EnemyMovement(const EnemyMovement& other)
    : engine::Component(other),
      maxAngle(other.maxAngle),
      _startSpeed(other._startSpeed),
      _appearDuration(other._appearDuration),
      _furySpeedMultipler(other._furySpeedMultipler) {}

glm::vec2 EnemyMovement::CalcVelocity(float angle, float speed) {
  if (std::fabs(speed) <= 1e-5f) return {0.0f, 0.0f};
  float a = angle * kPi / 180.0f;
  return {std::sin(a) * speed, -std::cos(a) * speed};
}

float EnemyMovement::AngleForDraw(int r) {
  // The floor of 10 degrees keeps launches off the vertical: -3 gives -10, 0 gives 10, 30 stays
  // 30.
  float sign = r < 0 ? -1.0f : 1.0f;
  return sign * static_cast<float>(std::max(std::abs(r), 10));
}

float EnemyMovement::RandomAngle() const { return AngleForDraw(engine::Random::Current().Range(-maxAngle, maxAngle)); }

glm::vec2 EnemyMovement::Velocity() const { return _rigidbody ? _rigidbody->velocity() : glm::vec2(0.0f); }

void EnemyMovement::SetVelocity(glm::vec2 v) {
  if (_rigidbody) _rigidbody->SetVelocity(v);
}

void EnemyMovement::InitVelocity(float angle, float speed) { SetVelocity(CalcVelocity(angle, speed)); }

void EnemyMovement::InitRunTime() {
  // A level speed of 0 has no curve to climb: the appearance is over at once.
  _runTime = _speed != 0.0f ? _appearDuration * std::fabs(_startSpeed / _speed) : _appearDuration;
}

void EnemyMovement::InitSpeed(float speed) {
  // Raised before the launch, so a multiplier set by a listener already scales it.
  onEnemyMovementAwake.Raise(gameObject());
  _rigidbody = gameObject()->GetComponent<engine::Rigidbody2D>();
  _startSpeed = std::max(_startSpeed, 0.5f);
  InitVelocity(RandomAngle(), _startSpeed * _velocityMultipler);
  _speed = speed;
  _appearDuration = std::max(_appearDuration, 1.0f);
  InitRunTime();
}

void EnemyMovement::InitForSplit(float angle, glm::vec2 velocity) {
  float m = Length(velocity);
  // A negative start speed makes CalcVelocity point upwards: angle 0 with a velocity of length 2
  // launches at (0, 2).
  _startSpeed = m == 0.0f ? 0.5f : -std::max(m, 0.5f);
  InitVelocity(angle, _startSpeed * _velocityMultipler);
  InitRunTime();
}

void EnemyMovement::InitForBossLevel(glm::vec3 moveDirection, bool fury) {
  _isSpawnByBoss = true;
  _moveUp = true;
  glm::vec2 v = CalcVelocity(10.0f, _speed);
  float k = moveDirection.x >= 0.0f ? -2.0f : 2.0f;
  SetVelocity({k * v.x, -v.y});
  if (fury) StartFury();
}

void EnemyMovement::StartFury() {
  if (_enterFury) return;
  _enterFury = true;
  _velocityMultipler = _furySpeedMultipler;
  if (_appearFinished) SetVelocity(Velocity() * _velocityMultipler);
}

void EnemyMovement::Stop() {
  // Tick calls this on every paused frame; a second pass would overwrite the saved velocity with
  // zero.
  if (_isSleeping) return;
  _isSleeping = true;
  glm::vec2 v = Velocity();
  // A multiplier of 0 (frozen by design) has nothing to divide out: the enemy resumes at rest.
  _velocityBeforeSleep = _velocityMultipler != 0.0f ? glm::vec3(v / _velocityMultipler, 0.0f) : glm::vec3(0.0f);
  if (_rigidbody) {
    _rigidbody->SetIsKinematic(true);
    _rigidbody->SetVelocity({0.0f, 0.0f});
    _rigidbody->Sleep();
  }
}

void EnemyMovement::Resume() {
  if (!_isSleeping) return;
  _isSleeping = false;
  if (_rigidbody) {
    _rigidbody->SetIsKinematic(false);
    _rigidbody->WakeUp();
    _rigidbody->SetVelocity({_velocityBeforeSleep.x, _velocityBeforeSleep.y});
  }
}

float EnemyMovement::GetMaxSpeed() const { return std::fabs(_speed * _velocityMultipler); }

void EnemyMovement::Tick() {
  CheckPauseAndResume();
  AccelerateWhenAppear();
  LimitVelocity();
}

void EnemyMovement::CheckPauseAndResume() {
  SessionStats* session = SessionStats::instance();
  if (session && session->enemyPaused) {
    Stop();
  } else {
    Resume();
  }
}

void EnemyMovement::AccelerateWhenAppear() {
  if (_appearFinished) return;
  if (_isSpawnByBoss) {
    AccelerateForBossLevel();
  } else {
    AccelerateForNormalLevel();
  }
}

void EnemyMovement::AccelerateForNormalLevel() {
  float d = _appearDuration;
  if (_runTime > d) {
    _appearFinished = true;
    return;
  }
  _runTime += engine::Time::deltaTime();
  float r = _runTime / d;
  // Only the direction is read back from physics, so bounces survive while the speed follows the
  // curve; a body at rest has no direction and is set to zero.
  glm::vec2 v = Velocity();
  float len = Length(v);
  glm::vec2 dir = len > 1e-5f ? v / len : glm::vec2(0.0f);
  // With multiplier 1, a split start of -2, _speed 4 and 3 seconds begin at _runTime 1.5, so s is
  // about -2 + 0.5 * 6 = 1. From _runTime 0 it would begin negative and reverse the direction.
  float s = _startSpeed + std::clamp(r, 0.0f, 1.0f) * (GetMaxSpeed() - _startSpeed);
  SetVelocity(std::sin(r * kPi / 2.0f) * s * dir);
}

void EnemyMovement::AccelerateForBossLevel() {
  glm::vec2 v = Velocity();
  v.y = v.y + engine::Time::deltaTime() * (-9.8f) * 2.0f;
  // The speed test waits for the fall, because the launch is already about 1.04 times _speed and
  // would pass it at once.
  if (_moveUp) {
    if (v.y <= 0.0f) _moveUp = false;
  } else if (Length(v) >= std::fabs(_speed)) {
    _appearFinished = true;
  }
  SetVelocity(v);
}

void EnemyMovement::LimitVelocity() {
  if (_isSpawnByBoss && !_appearFinished) return;
  glm::vec2 v = Velocity();
  float a = Length(v);
  if (a == 0.0f) return;
  float b = GetMaxSpeed();
  // The slack avoids tiny corrections: with a cap of 4, 4.04 is left alone and 4.1 is scaled back
  // to 4.
  if (a - b > 0.05f) SetVelocity(v / a * b);
}
