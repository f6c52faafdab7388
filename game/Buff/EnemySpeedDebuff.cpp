/*
 * Queues slow-downs sorted by multiplier and applies only the front one to the enemy. StartEffect
 * adds to the queue and Step drops what has expired; either may change the front. A change must
 * run ResetVelocity before SlowDown, because SlowDown saves the multipliers it finds as the ones
 * to restore. The base timer is not used: each record's runTime decides when it ends.
 */
#include "Buff/EnemySpeedDebuff.h"

#include <algorithm>

#include "Enemy/EnemyMovement.h"
#include "Tools/RotateTransform.h"
#include "Tools/SyncLocalScale.h"
#include "engine/core/Engine.h"

void EnemySpeedDebuff::StartEffect(const std::shared_ptr<BaseBuffParameter>& parameter) {
  auto p = std::dynamic_pointer_cast<EnemySpeedDebuffParameter>(parameter);
  // A null record or one of another type also stops here. A component that still has slow-downs
  // queued stays.
  if (!p || p->duration <= p->runTime) {
    // Already over: nothing to slow, and nothing to keep this component for.
    if (_parameters.empty() && !destroyRequested()) engine::Destroy(this);
    return;
  }
  _parameters.push_back(p);
  // Stable, so among equal multipliers the earlier one stays in front and the effect is not
  // restarted.
  std::stable_sort(_parameters.begin(), _parameters.end(),
                   [](const auto& a, const auto& b) { return a->multipler < b->multipler; });
  // With 0.5 in force, a new 0.3 takes over at once, while a new 0.7 only waits.
  if (_parameters.front() != _currentParameter) {
    if (_currentParameter) ResetVelocity();
    _currentParameter = _parameters.front();
    SlowDown();
  }
}

void EnemySpeedDebuff::SlowDown() {
  const float m = _currentParameter->multipler;
  EnemyMovement* movement = gameObject()->GetComponent<EnemyMovement>();
  _movement.Reset(movement);
  if (movement) {
    _previousVelocityMultipler = movement->GetVelocityMultipler();
    movement->SetVelocityMultipler(m);
  }
  RotateTransform* spin = gameObject()->GetComponentInChildren<RotateTransform>(true);
  _rotateTrans.Reset(spin);
  if (spin) {
    _previousAngleMultipler = spin->GetVelocityMultipler();
    spin->SetVelocityMultipler(m);
  }
  InstantiateTimeSlowVFX();
  engine::Rigidbody2D* body = gameObject()->GetComponent<engine::Rigidbody2D>();
  _rigidbody.Reset(body);
  if (body && movement && movement->IsAppearFinish()) body->SetVelocity(body->velocity() * m);
}

void EnemySpeedDebuff::ResetVelocity() {
  if (EnemyMovement* movement = _movement.Get()) movement->SetVelocityMultipler(_previousVelocityMultipler);
  if (RotateTransform* spin = _rotateTrans.Get()) spin->SetVelocityMultipler(_previousAngleMultipler);
  if (engine::Rigidbody2D* body = _rigidbody.Get(); body && _currentParameter) {
    // A multiplier of 0 left the body at rest: there is no speed to give back.
    const float m = _currentParameter->multipler;
    if (m != 0.0f) body->SetVelocity(body->velocity() / m);
  }
  if (engine::GameObject* vfx = _timeSlowVFX.Get()) engine::Destroy(vfx);
  _timeSlowVFX.Reset();
}

void EnemySpeedDebuff::ExecuteNextParameter() {
  ResetVelocity();
  _currentParameter = _parameters.front();
  SlowDown();
}

void EnemySpeedDebuff::InstantiateTimeSlowVFX() {
  if (_timeSlowVFX || !_currentParameter->vfxTemplate) return;
  engine::GameObject* vfx = _currentParameter->vfxTemplate.Instantiate(&transform(), false);
  if (!vfx) return;
  _timeSlowVFX.Reset(vfx);
  // The effect follows the enemy's size.
  if (SyncLocalScale* sync = vfx->GetComponentInChildren<SyncLocalScale>(true)) sync->parent.Reset(gameObject());
}

void EnemySpeedDebuff::Step() {
  if (destroyRequested() || !_currentParameter) return;
  if (_currentParameter->updateSelf) _currentParameter->runTime += engine::Time::deltaTime();
  // Waiting records can expire too, as shared ones keep running, so the front is then the
  // strongest with time left. _currentParameter holds its own reference and stays valid after its
  // record leaves the queue.
  std::erase_if(_parameters, [](const auto& p) { return p->duration <= p->runTime; });
  if (_currentParameter->duration <= _currentParameter->runTime) {
    if (!_parameters.empty()) {
      ExecuteNextParameter();
    } else {
      EndEffect();
    }
  }
}

void EnemySpeedDebuff::EndEffect() {
  if (destroyRequested()) return;
  // Destruction waits for the end of the frame, so the enemy can still be restored below.
  engine::Destroy(this);
  ResetVelocity();
}
