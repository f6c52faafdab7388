/*
 * Launches pairs of fists on a timer and keeps handles to them until the power-up is destroyed.
 * Tick spawns them under the fire point, and from there each fist's FistMovement finds its own
 * target. EndEffect stops the session flag and clears the shared claims, while OnDestroy removes
 * the fists themselves.
 */
#include "PowerUp/Types/PowerUpFist.h"

#include "Player/CharacterCollider.h"
#include "Player/PlayerCharacter.h"
#include "PowerUp/Types/FistMovement.h"
#include "Stats/SessionStats.h"
#include "engine/core/Engine.h"

// Timer, fist list and fire point are left out on purpose: with a copied list, destroying the copy
// would also destroy the fists of the original.
PowerUpFist::PowerUpFist(const PowerUpFist& other)
    : PowerUp(other), fistTemplate(other.fistTemplate), interval(other.interval) {}

void PowerUpFist::StartEffect(engine::GameObject* player) {
  PowerUp::StartEffect(player);
  if (SessionStats* session = SessionStats::instance()) session->fist = true;
  PlayerCharacter* character = player ? player->GetComponent<PlayerCharacter>() : nullptr;
  CharacterCollider* collider = character ? character->characterCollider.Get() : nullptr;
  _firePoint.Reset(collider ? collider->firePoint.Get() : nullptr);
  _timer = engine::Time::time();
}

void PowerUpFist::Tick() {
  PowerUp::Tick();
  const float now = engine::Time::time();
  if (_timer > now) return;
  // Set before the checks below, so a missing fire point or template costs a whole interval and
  // not a retry each frame.
  _timer = now + interval;
  engine::GameObject* point = _firePoint.Get();
  if (!point || !fistTemplate) return;
  // Mirror images, one tilted up and one down, so the pair fans out before it turns to its targets.
  if (engine::GameObject* a =
          spawnOneFist(&point->transform(), {0.0f, 0.1f, 0.0f}, {1.0f, 1.0f, 1.0f}, {0.0f, -90.0f, -60.0f}))
    _list.emplace_back(a);
  if (engine::GameObject* b =
          spawnOneFist(&point->transform(), {0.0f, -0.1f, 0.0f}, {-1.0f, 1.0f, 1.0f}, {0.0f, -90.0f, -120.0f}))
    _list.emplace_back(b);
}

engine::GameObject* PowerUpFist::spawnOneFist(engine::Transform* parent, glm::vec3 pos, glm::vec3 scale,
                                              glm::vec3 angle) {
  engine::GameObject* fist = fistTemplate.Instantiate(parent, false);
  if (!fist) return nullptr;
  fist->transform().SetLocalPosition(pos);
  fist->transform().SetLocalEulerAngles(angle);
  fist->transform().SetLocalScale(scale);
  return fist;
}

void PowerUpFist::EndEffect(engine::GameObject* /*player*/) {
  if (SessionStats* session = SessionStats::instance()) session->fist = false;
  // The claims are static and would otherwise carry over into the next fist power-up.
  FistMovement::CleanUpCurrentTarget();
}

void PowerUpFist::OnDestroy() {
  // A fist leaves its parent when it takes a target, so destroying the player's hierarchy would
  // not reach it. Fists that already struck read as empty and are skipped.
  for (const auto& ref : _list)
    if (engine::GameObject* fist = ref.Get()) engine::Destroy(fist);
  _list.clear();
}

void PowerUpFist::RemapRefs(const engine::CloneMap& map) { map.Remap(_firePoint); }
