/*
 * Checks the boss rules in two ways. Static formulas are called with fixed inputs and compared
 * with tables, while the other tests spawn a boss through BossWorld and step it frame by frame. A
 * test that wants an event soon sets the boss's timer or hits its value, then runs a frame of 0.02
 * s so that the boss can react. PlayData and CharacterProfile are reached through global
 * instances, so a test sets the fields it relies on before the boss is created, or compares
 * counters with a reading taken earlier.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Enemy/Boss/BossController.h"
#include "Enemy/Boss/BossMovement.h"
#include "UserData/CharacterProfile.h"
#include "engine/core/Log.h"
#include "support/EnemyTestWorld.h"

namespace {

// Adds a boss start to the enemy world. The spawner runs for a single frame, so what happens
// afterwards comes from the boss itself and not from further spawns.
struct BossWorld : EnemyTestWorld {
  /// Starts a boss level and lets the spawner create its boss, then stops the spawner.
  BossController* SpawnBoss(int levelNumber = 5) {
    StartLevel(levelNumber);
    // The level clock is set to 1 s so that the one frame after Resume is enough for the spawner
    // to act.
    level.timeInLevel = 1.0f;
    manager->Resume();
    Frames(1);
    // Paused before the second frame, so the boss gets its first update without the spawner
    // running beside it.
    manager->Pause();
    Frames(1);  // the boss's first frame
    // The cast gives null when there is no boss or it is of another type, so callers assert on the
    // result before using it.
    return dynamic_cast<BossController*>(manager->boss());
  }
  // The one taken off is the boss, so the count holds only while it lives. The cast to int comes
  // first, so that an empty list gives -1 and not a huge unsigned number.
  int Children() const { return static_cast<int>(Alive().size()) - 1; }
};

}  // namespace

TEST(BossTest, ChildTimingLimitAndSizesFollowTheLevel) {
  struct Case {
    int level;
    float interval;
    int most;
    int small, large;
  };
  // The rows fit straight lines: interval 5 - 0.035 x level (level 50: 3.25), limit 1 + level /
  // 25, small 100 - 0.8 x level, large level / 2 rounded down. Levels 200 and 400 pin the ends:
  // the first three stay at their level 100 values, while the large count still grows to 100 at
  // level 200.
  for (const Case& c : {Case{5, 4.825f, 1, 96, 2}, Case{25, 4.125f, 2, 80, 12}, Case{50, 3.25f, 3, 60, 25},
                        Case{100, 1.5f, 5, 20, 50}, Case{200, 1.5f, 5, 20, 100}, Case{400, 1.5f, 5, 20, 100}}) {
    EXPECT_NEAR(BossController::SpawnChildTimeFor(c.level, 0), c.interval, 1e-4f) << c.level;
    EXPECT_EQ(BossController::MaxCountOfBossChildrenFor(c.level), c.most) << c.level;
    EXPECT_EQ(BossController::SizeCountsFor(c.level), std::make_pair(c.small, c.large)) << c.level;
  }
  // Each failed attempt adds half a second, up to 7.5 s.
  EXPECT_NEAR(BossController::SpawnChildTimeFor(5, 2), 5.825f, 1e-4f);
  // Forty attempts would add 20 s and give 24.825 s, so this row reaches the upper limit.
  EXPECT_NEAR(BossController::SpawnChildTimeFor(5, 40), 7.5f, 1e-4f);
}

TEST(BossTest, InitBossReadsTheAttemptsAndStartsTheTimerAtHalfAnInterval) {
  BossWorld world;
  // Must be set before InitBoss, which reads it: one attempt turns the 4.825 s of level 5 into
  // 5.325 s.
  PlayData::instance()->currentLevelAttempts = 1;
  world.level.ResetForNewLevel(5, Gameplay::current(), WeaponProfile::instance(), IncomeProfile::instance());
  BossController boss;
  boss._firstDelay = 1.0f;
  // An empty callback will do, because no frame is run on this boss.
  boss.InitBoss(world.level, [](int, int, bool, glm::vec3) {});
  EXPECT_NEAR(boss._spawnChildTime, 5.325f, 1e-4f);
  EXPECT_EQ(boss._maxCountOfBossChildren, 1);
  ASSERT_TRUE(boss._shuffleSizes);
  // 96 small and 2 large entries, the level 5 row of the table above.
  EXPECT_EQ(boss._shuffleSizes->Count(), 98);
  // The first delay comes on top of half the interval: 1 + 2.6625 = 3.6625 s.
  EXPECT_NEAR(boss._spawnTimer, 1.0f + 0.5f * 5.325f, 1e-4f);
}

TEST(BossTest, BossLevelSpawnsTheThemeBossWithItsHitPointsAndProgress) {
  BossWorld world;
  BossController* boss = world.SpawnBoss(5);
  ASSERT_TRUE(world.level.IsBossLevel());
  ASSERT_NE(boss, nullptr);
  EXPECT_NE(dynamic_cast<BossMovement*>(boss->movement.Get()), nullptr);
  EXPECT_EQ(boss->size, 1);
  EXPECT_TRUE(boss->isNormal);
  int hp = world.level.bossHitPoints();
  ASSERT_GT(hp, 10);
  EXPECT_EQ(boss->value->originalValue, hp);
  // The cast drops the fraction: 48 hit points would give a threshold of 14, not 14.4.
  EXPECT_EQ(boss->_furyValue, static_cast<int64_t>(hp * 0.3));
  EXPECT_FLOAT_EQ(world.level.progressBoss(), 0.0f);
  boss->value->OnHit(hp / 2);
  // Progress is the share of hit points lost. The halved value is used on both sides, so an odd
  // total does not upset the comparison.
  EXPECT_NEAR(world.level.progressBoss(), static_cast<float>(hp / 2) / static_cast<float>(hp), 1e-4f);
  // An ordinary enemy is no boss.
  EnemyController* normal = world.Spawn(5, 1);
  EXPECT_EQ(dynamic_cast<BossMovement*>(normal->movement.Get()), nullptr);
}

TEST(BossTest, ChildrenComeAtTheIntervalWithinTheLimitWithATenthOfTheDamage) {
  BossWorld world;
  BossController* boss = world.SpawnBoss(5);
  ASSERT_NE(boss, nullptr);
  // Before 10 points of damage a child still gets value 1.
  boss->_spawnTimer = 0.01f;
  // With 0.01 s left on the timer, a single 0.02 s frame takes it past zero.
  world.Frames(1);
  ASSERT_EQ(world.Children(), 1);
  EnemyController* child = world.Alive().back();
  EXPECT_EQ(child->value->originalValue, 1);
  EXPECT_FALSE(child->isNormal);
  EXPECT_TRUE(child->movement->IsSpawnByBoss());
  EXPECT_EQ(dynamic_cast<BossMovement*>(child->movement.Get()), nullptr);
  // The tolerance is wider than one frame, since the timer may already have lost a step or the
  // overshoot.
  EXPECT_NEAR(boss->_spawnTimer, boss->_spawnChildTime, 0.03f);

  // The limit blocks the next child, yet the interval starts over.
  boss->_spawnTimer = 0.01f;
  world.Frames(1);
  EXPECT_EQ(world.Children(), 1);
  EXPECT_NEAR(boss->_spawnTimer, boss->_spawnChildTime, 0.03f);

  // With the first child gone, the next one carries a tenth of the damage dealt.
  child->value->OnHit(1);
  world.Frames(1);
  // A tenth of 25 is 2.5, which is cut to a child value of 2.
  boss->value->OnHit(25);
  boss->_spawnTimer = 0.01f;
  world.Frames(1);
  ASSERT_EQ(world.Children(), 1);
  EXPECT_EQ(world.Alive().back()->value->originalValue, 2);
}

TEST(BossTest, FuryStartsOnceAtThirtyPercentAndSpeedsUpBossAndChildren) {
  BossWorld world;
  BossController* boss = world.SpawnBoss(5);
  ASSERT_NE(boss, nullptr);
  boss->_spawnTimer = 0.01f;
  world.Frames(1);
  ASSERT_EQ(world.Children(), 1);
  EnemyController* child = world.Alive().back();
  int64_t full = boss->value->originalValue;
  // Leaves the boss one point above the threshold. With 48 points and a threshold of 14, the hit
  // is 33 and 15 remain, so fury must not start yet.
  boss->value->OnHit(static_cast<int>(full - boss->_furyValue - 1));
  world.Frames(1);
  EXPECT_FALSE(boss->_fury);
  // Now the value equals the threshold, which already counts as reached.
  boss->value->OnHit(1);
  world.Frames(1);
  EXPECT_TRUE(boss->_fury);
  EXPECT_FLOAT_EQ(boss->movement->GetVelocityMultipler(), 1.3f);
  // This child was spawned before the fury, so the boss has to pass the speed-up on to children
  // already in play.
  EXPECT_FLOAT_EQ(child->movement->GetVelocityMultipler(), 1.3f);
}

TEST(BossTest, BossDeathCountsTheKillClearsTheChildrenAndWinsTheLevel) {
  BossWorld world;
  BossController* boss = world.SpawnBoss(5);
  ASSERT_NE(boss, nullptr);
  boss->_spawnTimer = 0.01f;
  world.Frames(1);
  ASSERT_EQ(world.Children(), 1);
  // The totals may carry counts from earlier play, so only the difference is checked.
  int before = PlayData::instance()->bossKilledTotal;
  int killsBefore = PlayData::instance()->enemyKilledTotal;
  // No frame follows this hit: the count, the clearing and the win all happen inside the call.
  boss->value->OnHit(static_cast<int>(boss->value->originalValue));
  EXPECT_EQ(PlayData::instance()->bossKilledTotal, before + 1);
  // Neither the boss nor the child cleared with it goes into the ordinary kill total.
  EXPECT_EQ(PlayData::instance()->enemyKilledTotal, killsBefore);
  EXPECT_EQ(world.allKilled, 1);
  EXPECT_TRUE(world.Alive().empty());
  EXPECT_FLOAT_EQ(world.level.progressBoss(), 1.0f);
}

TEST(BossTest, PathGlidesInThenSwingsAndTiltsWithIt) {
  EXPECT_FLOAT_EQ(BossMovement::EaseOutBack(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(BossMovement::EaseOutBack(1.0f), 1.0f);
  EXPECT_GT(BossMovement::EaseOutBack(0.8f), 1.0f);  // overshoots before settling
  BossWorld world;
  BossController* boss = world.SpawnBoss(5);
  ASSERT_NE(boss, nullptr);
  auto* path = dynamic_cast<BossMovement*>(boss->movement.Get());
  ASSERT_NE(path, nullptr);
  world.Frames(150);  // 3 s: past the 2.86 s glide-in
  EXPECT_EQ(path->state(), BossMovement::BossState::Normal);
  glm::vec3 p = boss->transform().position();
  // Half the boss's width is taken off the 2.5 swing, so its edge and not its centre reaches 2.5
  // from the origin.
  float expectedX = path->bossOriginPos.x + std::sin(path->moveProgress()) * (2.5f - path->bossWidth / 2.0f);
  EXPECT_NEAR(p.x, expectedX, 1e-3f);
  // The tilt uses the cosine of the same angle, so it is strongest in mid-swing, where the sine is
  // zero, and vanishes at the turning points.
  EXPECT_NEAR(boss->transform().localEulerAngles().z, -10.0f * std::cos(path->moveProgress()), 0.05f);
}

TEST(BossTest, ShadowCharacterWithoutASecretBossStillMeetsTheThemeBoss) {
  BossWorld world;
  ASSERT_NE(CharacterProfile::instance(), nullptr);
  CharacterProfile::instance()->activeCharacterId = "12";
  // The capture has to exist before the spawn, as the warning is logged during it.
  engine::LogCapture log;
  BossController* boss = world.SpawnBoss(5);
  EXPECT_NE(boss, nullptr);  // the level can still be won
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No secret boss template"));
}

TEST(BossTest, ABossAlwaysHasAtLeastOneHitPointSoItsLevelCanBeWon) {
  struct Case {
    float firePower, bulletsPerSecond;
    int level, hitPoints;
  };
  // The first row gives 16 points for each unit of power times rate, so 0.01 x 1 would come to
  // about 0.16 and is raised to 1. Zero and negative fire power end at the same lower limit.
  for (const Case& c : {Case{1.0f, 3.0f, 5, 48}, Case{1.0f, 3.0f, 150, 135}, Case{0.0f, 3.0f, 5, 1},
                        Case{-2.0f, 3.0f, 50, 1}, Case{0.01f, 1.0f, 5, 1}})
    EXPECT_EQ(EnemyManager::CalculateBossValue(c.firePower, c.bulletsPerSecond, c.level), c.hitPoints)
        << c.firePower << " x " << c.bulletsPerSecond << " on level " << c.level;
}
