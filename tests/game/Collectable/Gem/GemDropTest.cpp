/*
 * Checks how many gems are dropped and of which values: for a burst of a given worth, for a boss,
 * and for kills that build up a debt of gems. A burst picks gem after gem from what remains until
 * nothing is left or its cap is reached, and returns the worth it really spawned. Kill drops add
 * to a running total owed, pay from it through such gems and carry the rest to the next kill. The
 * tests read the result from the gems lying in the field, so ClearField goes before a new count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "Stats/PriceUtil.h"
#include "support/GemTestWorld.h"

namespace gem_test {
namespace {

TEST(GemDropTest, EachGemOfABurstIsOneDenominationBelowTheLargestThatFits) {
  const std::vector<GemInfo> gems = GemSettings().gems;
  const struct {
    int64_t remaining;
    int value;
  } rows[] = {{0, 1},   {1, 1},   {2, 1},    {4, 1},    {5, 2},     {9, 2},     {10, 5},     {49, 5},
              {50, 10}, {99, 10}, {100, 50}, {249, 50}, {250, 100}, {999, 100}, {1000, 250}, {123456, 250}};
  // With 10 left, the 10 fits and the 5 below it is chosen; with 9 left, the 5 fits and the 2 is
  // chosen. The lowest denomination has none below it and stands for itself, and the 1000 at the
  // top is not chosen even for 123456.
  for (const auto& r : rows) EXPECT_EQ(GemSpawner::ChooseGemInfo(gems, r.remaining).value, r.value) << r.remaining;
  const std::vector<GemInfo> single = {GemInfo(5, engine::Color::White())};
  EXPECT_EQ(GemSpawner::ChooseGemInfo(single, 1).value, 5) << "below the first denomination: one of the first";
}

TEST(GemDropTest, BurstsSpawnTheGemsOfTheirValueUpToTheirCap) {
  GemTestWorld w;
  const struct {
    int64_t value;
    int maxCount;
    std::vector<int> gems;
  } cases[] = {
      {100, 15, {50, 10, 5, 5, 5, 5, 5, 5, 5, 2, 1, 1, 1}},
      {1000, 15, {250, 100, 100, 100, 100, 100, 100, 50, 50, 10, 5, 5, 5, 5, 5}},
      {1, 3, {1}},
      {2, 3, {1, 1}},
      {3, 3, {1, 1, 1}},
      {4, 3, {1, 1, 1}},
      {5, 3, {2, 1, 1}},
      {6, 3, {2, 1, 1}},
      {10, 3, {5, 2, 1}},
      {0, 3, {}},
      {-5, 3, {}},
      {10, 0, {}},
  };
  for (const auto& c : cases) {
    w.ClearField();
    // 100 gives 50, then 10 from the 50 left, seven 5s down to 5, then 2 and three 1s. The 1000
    // case stops at its cap of 15 with 985 spawned, and the return value is that 985.
    int64_t spawned = w.spawner->SpawnGemsBurst({0, 3, 0}, c.value, c.maxCount, false);
    std::vector<int> values = w.LyingValues();
    EXPECT_EQ(values, c.gems) << c.value;
    EXPECT_EQ(spawned, std::accumulate(c.gems.begin(), c.gems.end(), int64_t{0})) << c.value;
  }
}

TEST(GemDropTest, ABossBurstWithEveryPriceAtOnePaysOneHundredOnAHalfCircle) {
  GemTestWorld w;
  // No upgrades: every price is 1, so the floor of 100 applies.
  ASSERT_EQ(PriceUtil::CalculateFireRatePrice(), 1);
  const glm::vec3 centre{0.5f, 4.0f, 0.0f};
  w.spawner->SpawnPowerUpGems(centre, false);
  std::vector<Gem*> gems = w.LyingGems();
  ASSERT_EQ(gems.size(), 13u);
  int64_t sum = 0;
  for (size_t i = 0; i < gems.size(); ++i) {
    sum += gems[i]->value();
    // The angle step is a half circle split by the cap of 15, not by the 13 gems that come out, so
    // the last gem lies at 12 * 12 = 144 degrees.
    const float a = 3.14159265f / 15.0f * static_cast<float>(i);
    glm::vec3 p = gems[i]->transform().position();
    EXPECT_NEAR(p.x, centre.x + std::cos(a), 1e-4f) << i;
    EXPECT_NEAR(p.y, centre.y + std::sin(a), 1e-4f) << i;
  }
  EXPECT_EQ(sum, 100);
}

TEST(GemDropTest, PowerUpAndBossBurstValues) {
  const struct {
    int64_t prices[4];
    bool average;
    float f;
    int64_t value;
  } rows[] = {
      {{1, 1, 1, 1}, false, 0.0f, 100},
      {{400, 300, 900, 250}, false, 0.0f, 250},
      {{1, 1, 1, 1}, true, 0.2f, 50},
      {{1000, 1000, 1000, 1001}, true, 0.25f, 250},
      {{1000, 2000, 3000, 4003}, true, 0.15f, 375},
  };
  // Without averaging, the second row pays its lowest price, 250. With it, the mean price is
  // multiplied by f and cut to a whole number: 10003 / 4 * 0.15 is about 375.1 and pays 375. The
  // first averaged row would come to 0.2 and is lifted to 50.
  for (const auto& r : rows) EXPECT_EQ(GemSpawner::PowerUpGemsValue(r.prices, r.average, r.f), r.value);
}

TEST(GemDropTest, KillDropsPayWhatTheKillsOweAndCarryTheRest) {
  GemTestWorld w;
  // Half a gem per kill: the first kill owes less than one and drops nothing.
  w.session.gemSpeed = 0.5f;
  w.spawner->TrySpawnGems({0, 3, 0});
  EXPECT_TRUE(w.LyingGems().empty());
  EXPECT_FLOAT_EQ(w.spawner->totalGemsNeeded(), 0.5f);
  w.spawner->TrySpawnGems({0, 3, 0});
  // The second kill brings the debt to 0.5 + 0.5 = 1, enough for one gem.
  EXPECT_EQ(w.LyingValues(), std::vector<int>{1});
  EXPECT_FLOAT_EQ(w.spawner->totalGemsNeeded(), 0.0f);

  // Ten a kill with a cap of three gems: 5 + 2 + 1 go out, 2 stay owed; twenty: 5 + 5 + 5.
  w.ClearField();
  w.session.gemSpeed = 10.0f;
  w.spawner->TrySpawnGems({0, 3, 0});
  EXPECT_EQ(w.LyingValues(), (std::vector<int>{5, 2, 1}));
  EXPECT_FLOAT_EQ(w.spawner->totalGemsNeeded(), 2.0f);
  w.ClearField();
  // 18 new and 2 carried over make 20. The cap of three stops the drop at 15, so 5 stay owed.
  w.session.gemSpeed = 18.0f;
  w.spawner->TrySpawnGems({0, 3, 0});
  EXPECT_EQ(w.LyingValues(), (std::vector<int>{5, 5, 5}));
  EXPECT_FLOAT_EQ(w.spawner->totalGemsNeeded(), 5.0f);
  w.spawner->Reset();
  EXPECT_FLOAT_EQ(w.spawner->totalGemsNeeded(), 0.0f) << "a new level owes nothing";
}

TEST(GemDropTest, FromGemLevelThreeSomeDropsAreSkippedAndPaidByLaterKills) {
  GemTestWorld w;
  IncomeProfile::instance()->gemLevel = 3;
  w.session.gemSpeed = 1.0f;
  // At most 200 gems can be owed here, so the cap cannot hold any back and a debt comes from
  // skipped drops alone.
  w.spawner->_maxCountPerSpawn = 1000;
  int skipped = 0;
  int64_t paid = 0;
  for (int kill = 0; kill < 200; ++kill) {
    w.ClearField();
    w.spawner->TrySpawnGems({0, 3, 0});
    int64_t now = 0;
    for (int v : w.LyingValues()) now += v;
    // Every kill adds a whole gem to the debt, so an empty field means a skip and not a debt below
    // one.
    if (now == 0) ++skipped;
    paid += now;
    // Nothing is ever lost: what was paid plus what is owed is one gem per kill.
    EXPECT_FLOAT_EQ(static_cast<float>(paid) + w.spawner->totalGemsNeeded(), static_cast<float>(kill + 1));
  }
  // Skipping is a matter of chance, so the limits are wide: between 10 and 30 percent of 200
  // kills.
  EXPECT_GT(skipped, 20);
  EXPECT_LT(skipped, 60);
}

TEST(GemDropTest, ADestroyedSmallEnemyDropsGemsOnlyWhileGemsAreEnabled) {
  for (bool enabled : {true, false}) {
    GemTestWorld w(enabled ? nullptr : R"({"gemsEnabled": false})");
    EnemyController* enemy = w.Spawn(1, 1, {1, 3, 0});
    w.manager->KillEnemy(enemy->gameObject());
    w.Frames(1);
    EXPECT_EQ(w.LyingValues(), enabled ? std::vector<int>{1} : std::vector<int>{}) << enabled;
    // A size-2 enemy splits: no gems for it.
    w.ClearField();
    EnemyController* big = w.Spawn(4, 2, {0, 3, 0});
    w.manager->KillEnemy(big->gameObject());
    w.Frames(1);
    EXPECT_TRUE(w.LyingGems().empty());
  }
}

TEST(GemDropTest, TheStageCleanUpTakesTheLyingGemsAway) {
  GemTestWorld w;
  w.spawner->SpawnGemsBurst({0, 3, 0}, 100, 15, false);
  ASSERT_EQ(w.LyingGems().size(), 13u);
  w.manager->CleanUp();
  EXPECT_TRUE(w.LyingGems().empty());
  w.Frames(1);
  w.spawner->SpawnGemsBurst({0, 3, 0}, 3, 3, false);
  EXPECT_EQ(w.LyingGems().size(), 3u);
  // The three new gems come out of the 13 taken away, so the pool has not grown.
  EXPECT_EQ(Gem::pool()->items().size(), 13u) << "the pooled gems are reused";
}

}  // namespace
}  // namespace gem_test
