/*
 * Checks timed buffs and debuffs from attach to end: a helper puts them on game objects, the frame
 * clock runs them down, and the tests read the effect on the level's fire values or on an enemy's
 * movement, spin and value. Each test builds its own world, attaches through the helper and then
 * steps frames of 0.02 s, so 50 frames are one second. Checks are kept some frames away from an
 * end, such as 45 and 55 frames for a one-second effect, so that rounding in the summed time
 * cannot tip them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Buff/BuffHelper.h"
#include "Buff/EnemySpeedDebuff.h"
#include "Buff/EnemyValueDebuff.h"
#include "Buff/PlayerFirePowerBuff.h"
#include "Buff/PlayerFireRateBuff.h"
#include "Tools/RotateTransform.h"
#include "Tools/SyncLocalScale.h"
#include "support/EnemyTestWorld.h"

namespace {

// The multiplier is a share of full speed, so the smaller one is the stronger: 0.5 is half speed,
// 0 is standstill. With updateSelf the slow-down counts its own time; without it the helper that
// spread it over the enemies keeps the time for all of them.
std::shared_ptr<EnemySpeedDebuffParameter> Slow(float multipler, float duration, bool updateSelf = true) {
  auto p = std::make_shared<EnemySpeedDebuffParameter>();
  p->multipler = multipler;
  p->duration = duration;
  p->updateSelf = updateSelf;
  return p;
}

// One parameter stands for one hit, landing after its delay. A series of hits is made by attaching
// several with growing delays.
std::shared_ptr<EnemyValueDebuffParameter> Tick(float firePower, float delay) {
  auto p = std::make_shared<EnemyValueDebuffParameter>();
  p->firePower = firePower;
  p->delay = delay;
  return p;
}

// For the player buffs the multiplier is an increase on top of the value, not a factor: 0.2 turns
// 3 into 3 * 1.2 = 3.6. In Slow the same field is the factor itself.
std::shared_ptr<BaseBuffParameter> Raise(float multipler, float duration) {
  auto p = std::make_shared<BaseBuffParameter>();
  p->multipler = multipler;
  p->duration = duration;
  return p;
}

/// Enemies with a spinning part, a buff manager sharing the spawner's live list.
struct BuffWorld : EnemyTestWorld {
  BuffWorld() {
    helper = engine.CreateObject("BuffHelper")->AddComponent<BuffHelper>();
    // Set before any enemy is spawned, since the enemy-wide calls have to find the same enemies as
    // the manager.
    helper->aliveEnemies = manager->aliveEnemies;
    StartLevel(1);
    Frames(1);
  }
  // The extra child lets a test see that a slow-down reaches the rotation of a part as well as the
  // enemy's own movement.
  EnemyController* SpawnSpinning(int64_t value = 100) {
    EnemyController* e = Spawn(value, 1);
    engine::GameObject* part = engine.CreateObject("Spin");
    part->transform().SetParent(&e->transform(), false);
    part->AddComponent<RotateTransform>();
    return e;
  }
  static float Mult(EnemyController* e) { return e->movement->GetVelocityMultipler(); }
  // Needs a RotateTransform on the enemy or below it, so use it with enemies made by
  // SpawnSpinning.
  static float Spin(EnemyController* e) {
    return e->gameObject()->GetComponentInChildren<RotateTransform>()->GetVelocityMultipler();
  }
  BuffHelper* helper = nullptr;
};

}  // namespace

TEST(BuffHelperTest, AttachOfTheSameTypeRestartsTheOneComponentAndDetachEndsIt) {
  BuffWorld w;
  engine::GameObject* target = w.engine.CreateObject("Target");
  PlayerFirePowerBuff* first = w.helper->Attach<PlayerFirePowerBuff>(target, Raise(0.5f, 1.0f));
  w.Frames(40);
  // At 0.8 s of 1.0 s the second attach moves the end to 1.8 s; the next check is at 1.6 s.
  PlayerFirePowerBuff* second = w.helper->Attach<PlayerFirePowerBuff>(target, Raise(0.5f, 1.0f));
  EXPECT_EQ(first, second);
  EXPECT_EQ(target->GetComponents<PlayerFirePowerBuff>().size(), 1u);
  w.Frames(40);  // past the first end time, within the restarted one
  EXPECT_NE(target->GetComponent<PlayerFirePowerBuff>(), nullptr);
  w.helper->Detach<PlayerFirePowerBuff>(target);
  w.helper->Detach<PlayerFireRateBuff>(target);  // not carried: nothing happens
  // The component is looked for one frame later, so the check does not depend on it vanishing
  // within the call.
  w.Frames(1);
  EXPECT_EQ(target->GetComponent<PlayerFirePowerBuff>(), nullptr);
}

TEST(PlayerBuffTest, FirePowerAndFireRateRiseForTheirTimeOnTheGameClockAndComeBack) {
  BuffWorld w;
  w.level.firePower = 3.0f;
  w.level.bulletsPerSecond = 4.0f;
  engine::GameObject* player = w.engine.CreateObject("Player");
  w.helper->Attach<PlayerFirePowerBuff>(player, Raise(0.2f, 1.0f));
  w.helper->Attach<PlayerFireRateBuff>(player, Raise(0.5f, 2.0f));
  // Both rise within the Attach call: 3 * 1.2 = 3.6 and 4 * 1.5 = 6.
  EXPECT_FLOAT_EQ(w.level.firePower, 3.6f);
  EXPECT_FLOAT_EQ(w.level.bulletsPerSecond, 6.0f);

  engine::Time::SetTimeScale(0.0f);
  w.Frames(200);  // paused: no time passes for the buffs
  EXPECT_FLOAT_EQ(w.level.firePower, 3.6f);
  engine::Time::SetTimeScale(1.0f);

  // A restart raises from the unbuffed value, so the end still gives back 3.
  w.Frames(25);
  // Raising the already buffed 3.6 would give 4.32. The new end lies at 1.5 s of game time.
  w.helper->Attach<PlayerFirePowerBuff>(player, Raise(0.2f, 1.0f));
  EXPECT_FLOAT_EQ(w.level.firePower, 3.6f);
  // Now at 1.4 s, past the first end at 1.0 s but short of the new one.
  w.Frames(45);
  EXPECT_FLOAT_EQ(w.level.firePower, 3.6f);
  w.level.firePower = 10.0f;  // the level's state was reset meanwhile
  w.Frames(10);
  // The end writes back the remembered 3 and does not work backwards from the current value, which
  // would leave 10 / 1.2 = 8.33.
  EXPECT_FLOAT_EQ(w.level.firePower, 3.0f);
  // At 1.6 s the fire rate still has 0.4 s to go: each buff runs on its own time. Thirty more
  // frames reach 2.2 s.
  EXPECT_FLOAT_EQ(w.level.bulletsPerSecond, 6.0f);
  w.Frames(30);
  EXPECT_FLOAT_EQ(w.level.bulletsPerSecond, 4.0f);
  EXPECT_EQ(player->GetComponent<PlayerFireRateBuff>(), nullptr);
}

TEST(EnemySpeedDebuffTest, StrongestSlowDownRulesAndTheNextTakesOverForItsOwnRemainingTime) {
  BuffWorld w;
  EnemyController* e = w.SpawnSpinning();
  engine::GameObject* go = e->gameObject();
  // The weaker one goes on first, so the second has to push it aside. The two are not multiplied,
  // which would give 0.4.
  w.helper->Attach<EnemySpeedDebuff>(go, Slow(0.8f, 2.0f));
  w.helper->Attach<EnemySpeedDebuff>(go, Slow(0.5f, 1.0f));
  EXPECT_FLOAT_EQ(BuffWorld::Mult(e), 0.5f);
  EXPECT_FLOAT_EQ(BuffWorld::Spin(e), 0.5f);
  w.Frames(45);
  EXPECT_FLOAT_EQ(BuffWorld::Mult(e), 0.5f);
  // At 1.1 s the 0.5 is over and the 0.8 starts on its full 2 s, so it ends near 3 s and not at 2
  // s.
  w.Frames(10);
  EXPECT_FLOAT_EQ(BuffWorld::Mult(e), 0.8f);
  EXPECT_FLOAT_EQ(BuffWorld::Spin(e), 0.8f);
  w.Frames(90);  // 2.9 s: a self-timed slow-down's clock stood still while it waited
  EXPECT_FLOAT_EQ(BuffWorld::Mult(e), 0.8f);
  // At 3.1 s nothing is left waiting, so both multipliers return to 1 and the component goes.
  w.Frames(10);
  EXPECT_FLOAT_EQ(BuffWorld::Mult(e), 1.0f);
  EXPECT_FLOAT_EQ(BuffWorld::Spin(e), 1.0f);
  EXPECT_EQ(go->GetComponent<EnemySpeedDebuff>(), nullptr);

  // An already expired slow-down is dropped.
  auto expired = Slow(0.3f, 1.0f);
  // A run time equal to the duration already counts as over, so the enemy is not slowed even for a
  // moment.
  expired->runTime = 1.0f;
  w.helper->Attach<EnemySpeedDebuff>(go, expired);
  EXPECT_FLOAT_EQ(BuffWorld::Mult(e), 1.0f);
  w.Frames(1);
  EXPECT_EQ(go->GetComponent<EnemySpeedDebuff>(), nullptr);
}

TEST(EnemySpeedDebuffTest, BodyVelocityIsScaledOnceMovingAndAZeroMultiplierEndsAtRest) {
  BuffWorld w;
  EnemyController* e = w.SpawnSpinning();
  w.Frames(200);
  ASSERT_TRUE(e->movement->IsAppearFinish());
  auto* body = e->gameObject()->GetComponent<engine::Rigidbody2D>();
  glm::vec2 v = body->velocity();
  // With a speed near zero, the half and full speed checks below would pass without showing
  // anything.
  ASSERT_GT(std::fabs(v.y), 0.1f);

  w.helper->Attach<EnemySpeedDebuff>(e->gameObject(), Slow(0.5f, 5.0f));
  // No frame passes in between: Attach and Detach change the body's velocity within the call.
  EXPECT_NEAR(body->velocity().y, v.y * 0.5f, 1e-4f);
  w.helper->Detach<EnemySpeedDebuff>(e->gameObject());
  EXPECT_NEAR(body->velocity().y, v.y, 1e-4f);
  w.Frames(1);

  w.helper->Attach<EnemySpeedDebuff>(e->gameObject(), Slow(0.0f, 5.0f));
  EXPECT_EQ(body->velocity(), glm::vec2(0.0f));
  w.helper->Detach<EnemySpeedDebuff>(e->gameObject());
  // A speed scaled by 0 cannot be won back by scaling, as 0 / 0 is not a number. The multiplier
  // returns to 1 while the body stays at rest, and the check some frames later would catch a NaN
  // or infinity.
  EXPECT_EQ(body->velocity(), glm::vec2(0.0f));
  EXPECT_FLOAT_EQ(BuffWorld::Mult(e), 1.0f);
  w.Frames(5);
  EXPECT_TRUE(std::isfinite(body->velocity().x) && std::isfinite(body->velocity().y));
}

TEST(EnemySpeedDebuffTest, EffectObjectFollowsTheEnemyAndGoesWithTheSlowDown) {
  BuffWorld w;
  EnemyController* e = w.SpawnSpinning();
  auto p = Slow(0.5f, 1.0f);
  p->vfxTemplate = engine::Template::FromRecipe("Frost", [](engine::GameObject& root) {
    root.transform().SetLocalPosition({0.0f, 0.25f, 0.0f});
    root.AddComponent<SyncLocalScale>();
  });
  auto* debuff = w.helper->Attach<EnemySpeedDebuff>(e->gameObject(), p);
  // The Ref turns false when its object is destroyed, so it can still be asked at the end of the
  // test, where a plain pointer would dangle.
  engine::Ref<engine::GameObject> vfx(debuff->timeSlowVFX());
  ASSERT_TRUE(vfx);
  EXPECT_EQ(vfx->transform().parent(), &e->transform());
  // The template's own offset is kept relative to the enemy after parenting.
  EXPECT_FLOAT_EQ(vfx->transform().localPosition().y, 0.25f);
  EXPECT_EQ(vfx->GetComponent<SyncLocalScale>()->parent.Get(), e->gameObject());
  // 1.2 s, past the end of the one-second slow-down.
  w.Frames(60);
  EXPECT_FALSE(vfx);
}

TEST(BuffHelperTest, EnemyWideSlowDownReachesLiveAndNewEnemiesAndEndsTogether) {
  BuffWorld w;
  EnemyController* a = w.SpawnSpinning();
  EnemyController* b = w.SpawnSpinning();
  auto info = w.helper->AttachToEnemies<EnemySpeedDebuff>(Slow(0.5f, 1.0f, false), true);
  EXPECT_FLOAT_EQ(BuffWorld::Mult(a), 0.5f);
  EXPECT_FLOAT_EQ(BuffWorld::Mult(b), 0.5f);
  w.Frames(25);
  // Joins at 0.5 s, so only half of the effect's second is left for it; it gets no full second of
  // its own.
  EnemyController* late = w.Spawn(100, 2);  // spawned while it lasts
  EXPECT_FLOAT_EQ(BuffWorld::Mult(late), 0.5f);
  w.Frames(15);
  EXPECT_FLOAT_EQ(BuffWorld::Mult(late), 0.5f);
  // 1000 is far above its value of 100, so this size-2 enemy dies and leaves two children; with a
  // and b that makes four.
  late->value->OnHit(1000);  // its split children are spawned into the effect as well
  w.Frames(1);
  std::vector<EnemyController*> all = w.Alive();
  ASSERT_EQ(all.size(), 4u);
  for (EnemyController* e : all) EXPECT_FLOAT_EQ(BuffWorld::Mult(e), 0.5f);
  // 55 frames since the attach, or 1.1 s.
  w.Frames(14);  // the manager's one clock ran out: every enemy is back at once
  for (EnemyController* e : all) {
    EXPECT_FLOAT_EQ(BuffWorld::Mult(e), 1.0f);
    EXPECT_EQ(e->gameObject()->GetComponent<EnemySpeedDebuff>(), nullptr);
  }
  // The time has already run out here. Detaching the same info afterwards is accepted, and no
  // entry is left that could slow enemies spawned later.
  w.helper->DetachFromEnemies<EnemySpeedDebuff>(info, false);
  EXPECT_TRUE(w.helper->enemiesBuffInfos().empty());
  EnemyController* after = w.Spawn(100, 1);
  EXPECT_FLOAT_EQ(BuffWorld::Mult(after), 1.0f);
}

TEST(BuffHelperTest, DetachingOneSourceWithDestroyRestoresEveryEnemyAndStopsNewOnes) {
  BuffWorld w;
  EnemyController* a = w.SpawnSpinning();
  EnemyController* b = w.SpawnSpinning();
  w.helper->Attach<EnemySpeedDebuff>(a->gameObject(), Slow(0.3f, 10.0f));  // another source, in force
  auto info = w.helper->AttachToEnemies<EnemySpeedDebuff>(Slow(0.6f, 10.0f, false), false);
  EXPECT_FLOAT_EQ(BuffWorld::Mult(a), 0.3f);
  EXPECT_FLOAT_EQ(BuffWorld::Mult(b), 0.6f);
  // With destroy the whole debuff component goes, not just this source: a also loses its own 0.3,
  // which had 10 s to run. The multipliers are back at 1 before the next frame.
  w.helper->DetachFromEnemies<EnemySpeedDebuff>(info, true);
  for (EnemyController* e : {a, b}) {
    EXPECT_FLOAT_EQ(BuffWorld::Mult(e), 1.0f);
    EXPECT_FLOAT_EQ(BuffWorld::Spin(e), 1.0f);
  }
  w.Frames(1);
  EXPECT_EQ(a->gameObject()->GetComponent<EnemySpeedDebuff>(), nullptr);
  // An entry still listed would slow this one to 0.6.
  EnemyController* c = w.Spawn(100, 1);
  EXPECT_FLOAT_EQ(BuffWorld::Mult(c), 1.0f);
}

TEST(EnemyValueDebuffTest, TicksLandAfterTheirDelaysAndTheEffectGoesOnceAllHaveFired) {
  BuffWorld w;
  EnemyController* e = w.SpawnSpinning(100);
  engine::GameObject* go = e->gameObject();
  EnemyValueDebuff* debuff = nullptr;
  // Attaching again adds a tick to the one component and leaves the waiting ones alone, so three
  // ticks are due 1, 2 and 3 s after the same start.
  for (float delay : {1.0f, 2.0f, 3.0f}) debuff = w.helper->Attach<EnemyValueDebuff>(go, Tick(10.9f, delay));
  EXPECT_EQ(go->GetComponents<EnemyValueDebuff>().size(), 1u);
  EXPECT_EQ(debuff->pendingTicks(), 3u);
  w.Frames(45);
  EXPECT_EQ(e->value->currentValue(), 100);
  w.Frames(10);
  // Each hit is truncated by itself, 10.9 to 10, giving 90, 80 and 70. Truncating the sum of 32.7
  // would end at 68.
  EXPECT_EQ(e->value->currentValue(), 90);  // damage truncated
  EXPECT_EQ(debuff->pendingTicks(), 2u);

  engine::Time::SetTimeScale(0.0f);
  w.Frames(300);
  EXPECT_EQ(e->value->currentValue(), 90);
  engine::Time::SetTimeScale(1.0f);

  w.Frames(90);  // 2.9 s
  EXPECT_EQ(e->value->currentValue(), 80);
  // Single frames are stepped to stop in the very frame of the last tick, because the component
  // must still be there then and be gone one frame later. The bound of 20 ends the loop if the
  // tick fails to come.
  for (int i = 0; i < 20 && e->value->currentValue() != 70; ++i) w.Frames(1);
  EXPECT_EQ(e->value->currentValue(), 70);
  EXPECT_EQ(debuff->pendingTicks(), 0u);
  EXPECT_NE(go->GetComponent<EnemyValueDebuff>(), nullptr);
  w.Frames(1);  // the frame after the last tick
  EXPECT_EQ(go->GetComponent<EnemyValueDebuff>(), nullptr);
}
