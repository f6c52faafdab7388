/*
 * Moves the stick up frame by frame and shifts the carried enemies by the same step. Reset arms a
 * push, contacts add enemies whose own movement is then switched off, and Update goes on until the
 * distance is covered. Reach deactivates the object, and the release follows from OnDisable, so
 * there is one path for freeing the load.
 */
#include "Pet/Ability/Stick.h"

#include <algorithm>

#include "Enemy/Boss/BossMovement.h"
#include "Enemy/EnemyController.h"
#include "Enemy/EnemyMovement.h"
#include "Shared/Blink.h"
#include "Tools/RotateTransform.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {
void SetSpin(engine::GameObject& enemy, bool on) {
  if (auto* spin = enemy.GetComponentInChildren<RotateTransform>(true)) spin->SetEnabled(on);
}
}  // namespace

void Stick::Awake() {
  // Before Reset there is no distance to travel, so an enabled Update would hide the stick at
  // once.
  SetEnabled(false);
  SetBlink(false);
}

void Stick::SetBlink(bool on) {
  if (Blink* blink = _blink.Get()) blink->SetEnabled(on);
}

float Stick::TravelTime(float distance) const {
  if (_moveSpeed > 0.0f) return distance / _moveSpeed;
  engine::Log::Warning("Stick: a rising speed of 0 or less cannot travel; the push ends at once");
  return 0.0f;
}

float Stick::Reset(float width, float distance, const glm::vec3& position) {
  SetEnabled(true);
  transform().SetPosition(position);
  _initialPosition = position;
  glm::vec3 scale = transform().localScale();
  scale.x = width;
  transform().SetLocalScale(scale);
  _maxDistance = distance;
  const float travel = TravelTime(distance);
  // The former push's routine would otherwise switch the blinking on or off in the middle of this
  // one.
  if (_blinkRoutine) StopCoroutine(_blinkRoutine);
  _blinkRoutine = StartCoroutine(WaitToBlink(travel));
  return travel;
}

engine::Routine Stick::WaitToBlink(float duration) {
  SetBlink(false);
  // A travel of 4 seconds waits 3 and blinks for the last one; a travel of under a second blinks
  // from the start.
  co_await engine::WaitForSeconds(std::max(0.0f, duration - 1.0f));
  SetBlink(true);
  co_await engine::WaitForSeconds(1.0);
  SetBlink(false);
  _blinkRoutine = {};
}

void Stick::Update() {
  // The last step is not trimmed, so the stick can end up to one frame's step beyond its distance.
  if (glm::distance(_initialPosition, transform().position()) < _maxDistance && _moveSpeed > 0.0f) {
    const float step = _moveSpeed * engine::Time::deltaTime();
    transform().Translate({0.0f, step, 0.0f});
    // Enemies destroyed while carried are removed first, because the loop below uses each
    // reference unchecked.
    std::erase_if(_hitedEnemies, [](const engine::Ref<EnemyMovement>& m) { return !m; });
    for (const auto& ref : _hitedEnemies) ref->transform().Translate({0.0f, step, 0.0f});
  } else {
    Reach();
  }
}

void Stick::Reach() { gameObject()->SetActive(false); }

void Stick::OnDisable() { Release(); }

void Stick::Release() {
  for (const auto& ref : _hitedEnemies) {
    EnemyMovement* movement = ref.Get();
    if (!movement) continue;
    glm::vec3 p = movement->transform().position();
    // Lowered before its movement resumes, so the enemy sets off from the ceiling: one at y 7
    // restarts at 6 by default.
    if (p.y > _maxY) {
      p.y = _maxY;
      movement->transform().SetPosition(p);
    }
    movement->SetEnabled(true);
    movement->Resume();
    SetSpin(*movement->gameObject(), true);
  }
  _hitedEnemies.clear();
}

void Stick::OnEnemyTriggerEnter(EnemyController* enemy) {
  if (!enemy) return;
  EnemyMovement* movement = enemy->movement.Get();
  if (!movement || dynamic_cast<BossMovement*>(movement)) return;
  SetSpin(*enemy->gameObject(), false);
  // A repeated contact must not list an enemy twice, or it would be shifted by two steps a frame.
  if (std::find(_hitedEnemies.begin(), _hitedEnemies.end(), movement) != _hitedEnemies.end()) return;
  _hitedEnemies.emplace_back(movement);
  // Disabled, its per-frame step cannot resume it.
  movement->SetEnabled(false);
  movement->Stop();
}

void Stick::RemapRefs(const engine::CloneMap& map) {
  map.Remap(_blink);
  map.Remap(_hitedEnemies);
}
