/*
 * Runs the spawner as in play: a ticker moves the level clock, the manager decides each frame
 * whether to spawn, and the test kills what appears. The tests check when enemies come, that the
 * units spawned match the level's quota, and how carriers fit in beside normal enemies. Loops that
 * play out a level stop after 20000 frames, or 400 s, so a level that never ends cannot hang the
 * run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/EnemyTestWorld.h"

namespace {

/// Advances the running level each frame, as the level loop does.
class LevelTicker : public engine::Component {
 public:
  void Update() override {
    if (SessionStats* s = SessionStats::instance(); s && s->IsLevelOngoing()) s->Tick();
  }
};

// A world with a running clock and an active spawner. The ticker advances time only while the
// level is ongoing, so StartLevel is needed before anything can come.
struct SpawnerWorld : EnemyTestWorld {
  explicit SpawnerWorld(int levelNumber, const char* json = nullptr) : EnemyTestWorld(json) {
    engine.CreateObject("Ticker")->AddComponent<LevelTicker>();
    StartLevel(levelNumber);
    manager->Resume();
  }
  /// Hits every started enemy (or only normal ones) to death.
  void KillAll(bool carriersToo = true) {
    // An enemy already at zero is passed over. Larger enemies split when they die, so clearing the
    // field takes several calls over several frames.
    for (EnemyController* e : Alive())
      if (e->value->currentValue() > 0 && (carriersToo || e->isNormal)) e->value->OnHit(1 << 30);
  }
};

TEST(EnemySpawnerTest, TheFirstEnemyOfLevelOneComesJustAfterHalfASecondAtSizeTwoAndValueOne) {
  SpawnerWorld w(1);
  while (w.level.timeInLevel < 0.48f) {
    w.Frames(1);
    ASSERT_TRUE(w.Alive().empty()) << w.level.timeInLevel;
  }
  // The clock is at about 0.48 s here, and three frames take it past 0.5 s.
  w.Frames(3);
  auto alive = w.Alive();
  ASSERT_EQ(alive.size(), 1u);
  EXPECT_EQ(alive[0]->size, 2);
  EXPECT_EQ(alive[0]->value->originalValue, 1);
  EXPECT_GT(alive[0]->transform().position().y, 5.0f);
  float x = alive[0]->transform().position().x;
  EXPECT_GE(x, -2.1f);
  EXPECT_LE(x, 2.1f);
  EXPECT_EQ(w.manager->spawnedEnemiesTotalCount(), 1);
  // One enemy of size 2 counts as two units of the quota.
  EXPECT_EQ(w.manager->spawnedSmallEnemiesTotalCount(), 2);
  // The timer has just started over, less the frames run since the spawn.
  EXPECT_GE(w.manager->spawnTimer(), 2.4f);
}

TEST(EnemySpawnerTest, ALevelSpawnsExactlyItsQuotaAndEndsWhenTheLastUnitDies) {
  SpawnerWorld w(6);
  const int quota = w.level.smallEnemiesNeededCount;
  int64_t lastValue = 0;
  int lastSpawned = 0;
  for (int frame = 0; frame < 20000 && w.allKilled == 0; ++frame) {
    w.Frames(1);
    // A changed count marks a new spawn, so the value of a normal enemy is read before it is
    // killed below.
    if (w.manager->spawnedEnemiesTotalCount() != lastSpawned) {
      lastSpawned = w.manager->spawnedEnemiesTotalCount();
      for (EnemyController* e : w.Alive())
        if (e->isNormal) lastValue = e->value->originalValue;
    }
    ASSERT_LE(w.manager->spawnedSmallEnemiesTotalCount(), quota);
    // Carriers are left alive on purpose: the level has to end without them being killed.
    w.KillAll(false);
  }
  EXPECT_EQ(w.allKilled, 1);
  EXPECT_EQ(w.manager->spawnedSmallEnemiesTotalCount(), quota);
  EXPECT_EQ(w.level.smallEnemiesKilledCount(), quota);
  EXPECT_GE(lastValue, 1);
  // Nothing more is spawned once the quota is out.
  int spawned = w.manager->spawnedEnemiesTotalCount();
  // Six more seconds, enough for a spawner that ignored the quota to show itself.
  w.Frames(300);
  EXPECT_EQ(w.manager->spawnedEnemiesTotalCount(), spawned);
}

TEST(EnemySpawnerTest, AFullDepthListSpendsTheAttemptAndResetsTheTimer) {
  SpawnerWorld w(1);
  std::vector<engine::GameObject*> blockers;
  // The first enemy of this level is of size 2, so filling all ten slots of that size leaves it no
  // place.
  for (int i = 0; i < 10; ++i) {
    blockers.push_back(w.engine.CreateObject("blocker"));
    ASSERT_TRUE(w.manager->enemyLayer().InsertEnemy(blockers.back(), 2));
  }
  while (w.level.timeInLevel < 0.6f) w.Frames(1);
  EXPECT_TRUE(w.Alive().empty());
  EXPECT_EQ(w.manager->spawnedEnemiesTotalCount(), 0);
  // The timer starts over although nothing was spawned, so the next try waits for a full interval
  // and does not follow in the next frame.
  EXPECT_GE(w.manager->spawnTimer(), 2.3f);
}

TEST(EnemySpawnerTest, NoCarrierOnTheFirstTwoLevels) {
  for (int levelNumber : {1, 2}) {
    SpawnerWorld w(levelNumber);
    // Failed attempts raise the chance of a carrier, so a high number makes it clear that the
    // level number is what keeps them away.
    PlayData::instance()->currentLevelAttempts = 50;
    for (int frame = 0; frame < 20000 && w.allKilled == 0; ++frame) {
      w.Frames(1);
      ASSERT_EQ(w.manager->powerUpContainer(), nullptr);
      w.KillAll(false);
    }
  }
}

TEST(EnemySpawnerTest, CarriersComeOneAtATimeAndCountNoKill) {
  SpawnerWorld w(3);
  PlayData::instance()->currentLevelAttempts = 8;  // 20 % after each normal spawn
  int carriers = 0;
  // The reference turns null when its carrier is destroyed, so a later carrier is counted even if
  // it gets the same address.
  engine::Ref<EnemyController> seen;
  for (int frame = 0; frame < 20000 && w.allKilled == 0; ++frame) {
    w.Frames(1);
    int alive = 0;
    for (EnemyController* e : w.Alive()) alive += e->isNormal ? 0 : 1;
    ASSERT_LE(alive, 1);
    EnemyController* carrier = w.manager->powerUpContainer();
    if (carrier && seen.Get() != carrier) {
      seen.Reset(carrier);
      ++carriers;
      EXPECT_FALSE(carrier->isNormal);
      EXPECT_EQ(carrier->size, 1);
      EXPECT_EQ(carrier->value->originalValue, 6);
      // Carriers take no depth slot and stay at z 0.
      EXPECT_FLOAT_EQ(carrier->transform().position().z, 0.0f);
    }
    // Killing only on every fiftieth frame lets a carrier live for a while, which gives a second
    // one the chance to break the limit checked above.
    if (carrier && carrier->value->currentValue() > 0 && frame % 50 == 0) {
      int kills = w.level.smallEnemiesKilledCount();
      int64_t total = PlayData::instance()->enemyKilledTotal;
      carrier->value->OnHit(100);
      EXPECT_EQ(w.level.smallEnemiesKilledCount(), kills);
      EXPECT_EQ(PlayData::instance()->enemyKilledTotal, total);
      // The manager forgets the carrier within the hit, which makes room for the next one.
      EXPECT_EQ(w.manager->powerUpContainer(), nullptr);
    }
    w.KillAll(false);
  }
  EXPECT_EQ(w.allKilled, 1);
  EXPECT_GE(carriers, 1);
}

TEST(EnemySpawnerTest, APausedSpawnerSpawnsNothing) {
  SpawnerWorld w(1);
  w.manager->Pause();
  // The ticker keeps the clock going for these 4 s, so the first spawn is overdue and comes within
  // two frames of Resume.
  w.Frames(200);
  EXPECT_TRUE(w.Alive().empty());
  w.manager->Resume();
  w.Frames(2);
  EXPECT_EQ(w.Alive().size(), 1u);
}

}  // namespace
