/*
 * Spreads volleys evenly over the play, each a fan of pooled arrows centred on straight up. Init
 * rebuilds the shared arrow pool, StartEffect derives the timing, angles and damage, and Step
 * calls Fire whenever the next wave's time has passed. The pool is static to Arrow, so OnDestroy
 * must first compare it with the one remembered in Init.
 */
#include "Pet/Ability/ArrowShooting.h"

#include <algorithm>
#include <cmath>

#include "Pet/Ability/Arrow.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"

void ArrowShooting::Init(const PetDefinition& pet, PlayerController* player) {
  PetAbility::Init(pet, player);
  Arrow::Reload(_arrowTemplate);
  _pool = Arrow::pool();
}

void ArrowShooting::StartEffect() {
  const int waves = std::max(_totalWaves, 1);
  _fireInterval = duration / static_cast<float>(waves);
  _state = State_E::Playing;
  _runTime = 0.0f;
  _wavesToFire = waves;
  _arrowsPerWave = std::max(_arrowsPerWave, 2);
  // Five arrows over 30 degrees leave four gaps of 7.5, so the fan runs -15, -7.5, 0, 7.5, 15. The
  // minimum of 2 above keeps this divisor from being zero.
  _deltaAngle = _waveAngle / static_cast<float>(_arrowsPerWave - 1);
  _startAngle = -std::fabs(_waveAngle) / 2.0f;
  _nextFireTime = engine::Time::time();
  const PetInfo info = LoadedPetInfo();
  _firePower = AtLeastOne(RawDamage(CalculatePetAbilityValue1(info, _petDef), info, _petDef));
  _stunDuration = CalculatePetAbilityValue2(info, _petDef);
}

void ArrowShooting::Step() {
  PetAbility::Step();
  const float now = engine::Time::time();
  if (_state != State_E::Playing || !(_nextFireTime < now) || _wavesToFire <= 0) return;
  Fire();
  // Counted from now, not from the planned time, so a late frame delays the following waves
  // instead of bunching them.
  _nextFireTime = now + _fireInterval;
  --_wavesToFire;
}

void ArrowShooting::Fire() {
  if (engine::GameObject* vfx = _fireVfx.Get()) {
    // Switched off first, so that the effect is activated anew even if it is still on from the
    // last wave.
    vfx->SetActive(false);
    vfx->SetActive(true);
  }
  const engine::GameObject* point = _firePoint.Get();
  const glm::vec3 from = point ? point->transform().position() : transform().position();
  constexpr float kDegToRad = 3.14159265358979f / 180.0f;
  for (int i = 0; i < _arrowsPerWave; ++i) {
    engine::GameObject* go = Arrow::Get();
    if (!go) return;
    const float a = _startAngle + _deltaAngle * static_cast<float>(i);
    go->transform().SetPosition(from);
    go->transform().SetLocalEulerAngles({0.0f, 0.0f, a});
    go->SetActive(true);
    // Angle 0 flies straight up; -15 gives x = 0.26 and y = 0.97 times the speed, in line with the
    // rotation set above.
    if (auto* body = go->GetComponent<engine::Rigidbody2D>())
      body->SetVelocity({-std::sin(a * kDegToRad) * _arrowSpeed, std::cos(a * kDegToRad) * _arrowSpeed});
    if (Arrow* arrow = go->GetComponent<Arrow>()) arrow->Reset(_firePower, _stunDuration);
  }
}

void ArrowShooting::EndEffect() {
  if (engine::GameObject* vfx = _fireVfx.Get()) vfx->SetActive(false);
  PetAbility::EndEffect();
}

void ArrowShooting::OnDestroy() {
  // A newer arrow pet may have rebuilt the pool in the frame this one was replaced.
  if (Arrow::pool() == _pool) Arrow::ClearUP();
}

void ArrowShooting::RemapRefs(const engine::CloneMap& map) {
  PetAbility::RemapRefs(map);
  map.Remap(_firePoint, _fireVfx);
}
