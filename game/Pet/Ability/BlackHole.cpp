/*
 * Opens a hole effect and, on each Step of the play, captures enemies whose circle overlaps it:
 * their own movement is stopped and an AttractByBlackHole moves them instead. The list of captured
 * enemies keeps one from being caught twice and tells EndEffect whom to set free. Disabling the
 * pet only hides the hole; the captures stay in place.
 */
#include "Pet/Ability/BlackHole.h"

#include <algorithm>

#include "Enemy/Boss/BossMovement.h"
#include "Enemy/EnemyController.h"
#include "Enemy/EnemyMovement.h"
#include "Pet/Ability/AttractByBlackHole.h"
#include "engine/core/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"

void BlackHole::OnEnable() {
  if (_state == State_E::Playing)
    if (engine::GameObject* hole = _blackHole.Get()) hole->SetActive(true);
}

void BlackHole::OnDisable() {
  if (engine::GameObject* hole = _blackHole.Get()) hole->SetActive(false);
}

void BlackHole::StartEffect() {
  const PetInfo info = LoadedPetInfo();
  _radius = CalculatePetAbilityValue1(info, _petDef) * 0.5f;
  duration = CalculatePetAbilityValue2(info, _petDef);
  _state = State_E::Playing;
  _runTime = 0.0f;
  SpawnBlackHole();
}

void BlackHole::SpawnBlackHole() {
  // A start during a running play would otherwise leave the former hole in the scene with nothing
  // referring to it.
  if (engine::GameObject* old = _blackHole.Get()) engine::Destroy(old);
  _blackHole.Reset();
  if (!_blackHoleTemplate) return;
  engine::GameObject* hole = _blackHoleTemplate.Instantiate();
  if (!hole) return;
  // Inactive while its particles are adjusted, so that it is activated with the final size and
  // duration in place.
  hole->SetActive(false);
  // A value 1 of 6 gives radius 3, so an effect drawn for 1.5 is doubled in size.
  const float scale = _initialRadius > 0.0f ? _radius / _initialRadius : 1.0f;
  for (engine::ParticleSystem* ps : hole->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    ps->main.startSizeMultiplier *= scale;
    ps->main.duration = duration;
  }
  hole->SetActive(true);
  _blackHole.Reset(hole);
}

void BlackHole::Step() {
  PetAbility::Step();
  if (_state == State_E::Playing) HitEnemies();
}

void BlackHole::HitEnemies() {
  const engine::GameObject* hole = _blackHole.Get();
  if (!hole || !aliveEnemies) return;
  const glm::vec3 centre = hole->transform().position();
  // This pass only collects; enemies are changed after the walk over the live list is done.
  for (const auto& ref : aliveEnemies->Items) {
    EnemyController* enemy = ref.Get();
    if (!enemy || dynamic_cast<BossMovement*>(enemy->movement.Get())) continue;
    if (std::find(_hitedEnemies.begin(), _hitedEnemies.end(), ref) != _hitedEnemies.end()) continue;
    const auto* circle = enemy->gameObject()->GetComponentInChildren<engine::CircleCollider2D>(true);
    // A collider radius of 0.5 on an enemy scaled by 2 counts as 1. An enemy without a circle is
    // treated as a point.
    const float r = (circle ? circle->radius() : 0.0f) * enemy->transform().localScale().x;
    const glm::vec3 p = enemy->transform().position();
    if (WithinReach(glm::distance(glm::vec2(p), glm::vec2(centre)), r, _radius)) _newHitEnemies.push_back(ref);
  }
  for (const auto& ref : _newHitEnemies) {
    EnemyController* enemy = ref.Get();
    if (!enemy) continue;
    if (EnemyMovement* movement = enemy->movement.Get()) {
      // Disabled, its per-frame step cannot resume it.
      movement->SetEnabled(false);
      movement->Stop();
    }
    enemy->gameObject()->AddComponent<AttractByBlackHole>()->SetTarget(_blackHole.Get());
  }
  _hitedEnemies.insert(_hitedEnemies.end(), _newHitEnemies.begin(), _newHitEnemies.end());
  _newHitEnemies.clear();
}

void BlackHole::EndEffect() {
  PetAbility::EndEffect();
  // An enemy destroyed since its capture yields null here and is skipped.
  for (const auto& ref : _hitedEnemies) {
    EnemyController* enemy = ref.Get();
    if (!enemy) continue;
    if (EnemyMovement* movement = enemy->movement.Get()) {
      movement->Resume();
      movement->SetEnabled(true);
    }
    // A pull still under way would go on moving the enemy against its resumed movement.
    if (auto* pull = enemy->GetComponent<AttractByBlackHole>()) engine::Destroy(pull);
  }
  _hitedEnemies.clear();
  if (engine::GameObject* hole = _blackHole.Get()) engine::Destroy(hole);
  _blackHole.Reset();
}

void BlackHole::RemapRefs(const engine::CloneMap& map) {
  PetAbility::RemapRefs(map);
  map.Remap(_hitedEnemies);
}
