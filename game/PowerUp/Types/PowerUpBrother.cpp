/*
 * Fires extra bullet pairs in step with the player's own shooting and shows a companion model
 * meanwhile. StartEffect gathers the player's components and the fire point as weak handles, Tick
 * decides when a pair is due, and split takes two bullets from Bullet::GetBullet and launches
 * them. EndEffect clears the session flag and removes the model.
 */
#include "PowerUp/Types/PowerUpBrother.h"

#include <cmath>

#include "Bullet/Bullet.h"
#include "Player/CharacterCollider.h"
#include "Player/PlayerCharacter.h"
#include "Player/PlayerShooting.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "Tools/ScreenTouchHandler.h"
#include "engine/core/Engine.h"

void PowerUpBrother::StartEffect(engine::GameObject* player) {
  PowerUp::StartEffect(player);
  _screenTouchHandler.Reset(player ? player->GetComponent<ScreenTouchHandler>() : nullptr);
  _playerShooting.Reset(player ? player->GetComponent<PlayerShooting>() : nullptr);
  PlayerCharacter* character = player ? player->GetComponent<PlayerCharacter>() : nullptr;
  CharacterCollider* collider = character ? character->characterCollider.Get() : nullptr;
  _firePoint.Reset(collider ? collider->firePoint.Get() : nullptr);
  // Due at once, so the first pair leaves on the first tick with the screen touched.
  _nextFireTime = engine::Time::time();
  if (SessionStats* session = SessionStats::instance()) session->brother = true;
  // The check on the existing look keeps a second start without an end in between from adding
  // another model.
  if (player && brotherLookTemplate && !_brotherLook) {
    _brotherLook.Reset(brotherLookTemplate.Instantiate(&player->transform(), false));
    if (engine::GameObject* look = _brotherLook.Get()) look->transform().SetLocalPosition(brotherLookOffset);
  }
}

void PowerUpBrother::Tick() {
  PowerUp::Tick();
  PlayerShooting* shooting = _playerShooting.Get();
  ScreenTouchHandler* touch = _screenTouchHandler.Get();
  if (!shooting || !shooting->enabled() || !touch || !touch->isScreenTouched()) return;
  const float now = engine::Time::time();
  if (_nextFireTime > now) return;
  split();
  SessionStats* session = SessionStats::instance();
  const LevelStats* level = session ? session->currentLevel() : nullptr;
  // Counted from now and not from the missed due time, so a long frame or a pause in touching
  // gives one pair, not a burst to catch up.
  _nextFireTime = now + (level ? level->fireTimer : 0.0f);
}

// Fire power 5 gives 2 for each bullet, as 2.5 loses its fraction.
int PowerUpBrother::PairPower(float firePower) { return static_cast<int>(std::trunc(firePower * 0.5f)); }

void PowerUpBrother::split() {
  engine::GameObject* point = _firePoint.Get();
  if (!point) return;
  SessionStats* session = SessionStats::instance();
  const LevelStats* level = session ? session->currentLevel() : nullptr;
  const int power = PairPower(level ? level->firePower : 0.0f);
  const glm::vec3 at = point->transform().position();
  for (int angle : {kAngle, -kAngle}) {
    engine::GameObject* go = Bullet::GetBullet();
    // If the first bullet cannot be had, the second is not tried; if only the second fails, a
    // single bullet flies.
    if (!go) return;
    go->SetActive(true);
    if (Bullet* bullet = go->GetComponent<Bullet>()) bullet->Reset(at.x, at, power, angle);
  }
}

void PowerUpBrother::EndEffect(engine::GameObject* /*player*/) {
  if (SessionStats* session = SessionStats::instance()) session->brother = false;
  if (engine::GameObject* look = _brotherLook.Get()) engine::Destroy(look);
  // Cleared so that a later StartEffect can make a new look.
  _brotherLook.Reset();
}

void PowerUpBrother::OnDestroy() {
  // Covers a power-up destroyed without EndEffect; after a normal end the handle is empty and
  // nothing happens.
  if (engine::GameObject* look = _brotherLook.Get()) engine::Destroy(look);
}

void PowerUpBrother::RemapRefs(const engine::CloneMap& map) {
  map.Remap(_screenTouchHandler, _playerShooting, _firePoint, _brotherLook);
}
