/*
 * Tests the pure rules for spawning, values, launch and flash without a world or any frames.
 * Inputs go in through a SpawnState or plain numbers, and random draws come from a seeded
 * generator passed in by the test, so results can be repeated. Tables hold the normal cases next
 * to the limits, including inputs large enough to overflow.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Enemy/EnemyManager.h"
#include "Enemy/EnemyMovement.h"
#include "Enemy/EnemyValue.h"
#include "engine/core/Random.h"

using State = EnemyManager::SpawnState;

TEST(EnemyRulesTest, NextSizeIsTwoFirstThenTheDrawShrunkToTheQuota) {
  struct Case {
    int spawned, spawnedUnits, needed, drawn, size;
  };
  // A size fits when its units do: size 4 takes 8, size 3 takes 4 and size 2 takes 2. With 25 of
  // 28 spent, both 4 and 3 are too big for the 3 units left, so the size drops to 2.
  const std::vector<Case> table = {
      {0, 0, 28, 4, 2},                      // the first spawn of a level is size 2 whatever the bag says
      {0, 0, 1, 4, 1},                       // ... unless the quota is a single unit
      {3, 10, 28, 4, 4},                     // room for 8 units
      {5, 25, 28, 4, 2},                     // 3 units left: a 4 becomes a 2
      {5, 25, 28, 3, 2},                     // a 3 (4 units) too
      {6, 27, 28, 4, 1},                     // 1 unit left
      {6, 27, 28, 1, 1}, {6, 20, 28, 0, 1},  // a designer's 0 still spawns something
  };
  for (const Case& c : table) {
    State s;
    // A count of zero is what marks the first spawn of a level, so the later rows need a count
    // above it.
    s.spawnedCount = c.spawned;
    s.spawnedUnits = c.spawnedUnits;
    s.neededUnits = c.needed;
    EXPECT_EQ(EnemyManager::CalcNextEnemySize(s, c.drawn), c.size) << c.spawned << "/" << c.spawnedUnits;
  }
}

TEST(EnemyRulesTest, ValueFormulaCasesWhereTheDrawIsFixed) {
  struct Case {
    const char* what;
    State state;
    int units;
    float m;
    int64_t value;
  };
  // Builds a state in the column order of the table. Weapon level and fire power keep their
  // defaults of 0 and 1 in every row.
  auto make = [](int k, int units, int needed, int level, int64_t score, float time, int maxValue, int weapons = 0,
                 float power = 1.0f) {
    State s;
    s.spawnedCount = k;
    s.spawnedUnits = units;
    s.neededUnits = needed;
    s.levelNumber = level;
    s.scoreInLevel = score;
    s.timeInLevel = time;
    s.maxEnemyValue = maxValue;
    s.weaponTotalLevel = weapons;
    s.firePower = power;
    return s;
  };
  // Where spawned units plus the new ones reach the quota, the value is quartered and cut: 26 + 2
  // = 28 turns 7 into 1, and 38 + 2 = 40 turns 14 into 3. The cap is 7 throughout, so twice the
  // cap is 14.
  const std::vector<Case> table = {
      {"first second: the level number", make(0, 0, 28, 7, 0, 0.6f, 7), 2, 0.02f, 7},
      {"first second, reaching the quota: a quarter", make(5, 26, 28, 7, 0, 0.9f, 7), 2, 0.02f, 1},
      {"small draw range: exactly the level", make(0, 0, 28, 3, 0, 2.0f, 7), 2, 0.02f, 3},
      {"every draw above the cap: the tenth stands, capped at twice the cap", make(1, 2, 40, 20, 0, 3.0f, 7), 2, 0.11f,
       14},
      {"quota reached by a capped draw: a quarter of it", make(1, 38, 40, 20, 0, 3.0f, 7), 2, 0.11f, 3},
      {"a quarter is at least 1", make(1, 27, 28, 1, 0, 3.0f, 7), 1, 0.02f, 1},
  };
  // The seed does not matter to the expected values: each row is chosen so that any draw leads to
  // the same result.
  engine::Random random(42);
  for (const Case& c : table)
    EXPECT_EQ(EnemyManager::CalculateNextEnemyValue(c.state, c.units, c.m, random), c.value) << c.what;
}

TEST(EnemyRulesTest, ValueDrawStaysBetweenTheLevelAndTwiceTheCapAndRepeatsWithTheSeed) {
  State s;
  s.spawnedCount = 1;
  s.spawnedUnits = 2;
  s.neededUnits = 40;
  s.levelNumber = 1;
  s.scoreInLevel = 1000;
  s.timeInLevel = 5.0f;
  s.maxEnemyValue = 7;
  std::set<int64_t> seen;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    // Two generators with the same seed must give the same value, which shows that no other source
    // of chance is used.
    engine::Random a(seed), b(seed);
    int64_t v = EnemyManager::CalculateNextEnemyValue(s, 2, 0.11f, a);
    EXPECT_EQ(v, EnemyManager::CalculateNextEnemyValue(s, 2, 0.11f, b));
    EXPECT_GE(v, 1);
    // Twice the cap of 7, the most a value may reach after the redraws are used up.
    EXPECT_LE(v, 14);
    seen.insert(v);
  }
  // Redraws usually land at or below the cap; when all ten miss, the tenth stands (capped).
  EXPECT_TRUE(seen.count(14));
  // The set is sorted, so its first element is the smallest value seen. It shows that not every
  // seed ends above the cap.
  EXPECT_TRUE(*seen.begin() <= 7);
}

TEST(EnemyRulesTest, ExtremeInputsStayDefined) {
  State s;
  s.spawnedCount = 2;
  s.spawnedUnits = 0;
  s.neededUnits = 28;
  // The largest int, so adding or multiplying in int would overflow. Together with the score and
  // fire power below it forces the calculation to its limits.
  s.levelNumber = 2147483647;
  s.scoreInLevel = INT64_MAX;
  s.timeInLevel = 9.0f;
  s.maxEnemyValue = 2147483647;
  s.weaponTotalLevel = 2147483647;
  s.firePower = 1e30f;
  engine::Random random(3);
  int64_t v = EnemyManager::CalculateNextEnemyValue(s, 8, 1e30f, random);
  EXPECT_GE(v, 1);
  // Results too large for an int stop at its maximum instead of wrapping.
  EXPECT_EQ(EnemyManager::CalculateBossValue(1e30f, 1e30f, 5), 2147483647);
  EXPECT_EQ(EnemyManager::CalculatePowerUpContainerValue(1e30f, 1e30f), 2147483647);
}

TEST(EnemyRulesTest, BossAndCarrierValues) {
  // The values fit power x rate x a factor that rises from 15 at level 0 to 45 at level 150. Level
  // 5 gives 15 + 30 x 5 / 150 = 16, hence 3 x 16 = 48.
  EXPECT_EQ(EnemyManager::CalculateBossValue(1.0f, 3.0f, 5), 48);
  EXPECT_EQ(EnemyManager::CalculateBossValue(1.0f, 3.0f, 150), 135);
  // Above 150 the factor stays at 45, and a negative level counts as 0, giving 3 x 15 = 45.
  EXPECT_EQ(EnemyManager::CalculateBossValue(1.0f, 3.0f, 300), 135);
  EXPECT_EQ(EnemyManager::CalculateBossValue(1.0f, 3.0f, -10), 45);
  EXPECT_EQ(EnemyManager::CalculatePowerUpContainerValue(3.0f, 1.0f), 6);
  // The carrier values fit twice power x rate with a lower limit of 5, so the 2 expected here is
  // raised.
  EXPECT_EQ(EnemyManager::CalculatePowerUpContainerValue(1.0f, 1.0f), 5);
  EXPECT_EQ(EnemyManager::CalculatePowerUpContainerValue(20.0f, 2.5f), 100);
}

TEST(EnemyRulesTest, LaunchAnglesAndVelocities) {
  struct Case {
    int draw;
    float angle;
  };
  // Draws closer to zero than 10 are pushed out to 10 with their sign kept, and 0 counts as
  // positive, so an enemy does not fall straight down.
  for (Case c : std::vector<Case>{{-30, -30}, {5, 10}, {-3, -10}, {0, 10}, {44, 44}, {-45, -45}})
    EXPECT_FLOAT_EQ(EnemyMovement::AngleForDraw(c.draw), c.angle) << c.draw;

  glm::vec2 down = EnemyMovement::CalcVelocity(0.0f, 2.0f);
  EXPECT_NEAR(down.x, 0.0f, 1e-6);
  EXPECT_NEAR(down.y, -2.0f, 1e-6);
  // The angle is measured from straight down: 2 x sin 30 = 1 sideways and -2 x cos 30 = -1.732 in
  // y.
  glm::vec2 lean = EnemyMovement::CalcVelocity(30.0f, 2.0f);
  EXPECT_NEAR(lean.x, 1.0f, 1e-5);
  EXPECT_NEAR(lean.y, -1.7320508f, 1e-5);
  // A negative speed turns the whole vector round, so a positive angle now leans left and the
  // flight goes up.
  glm::vec2 up = EnemyMovement::CalcVelocity(15.0f, -1.6f);
  EXPECT_LT(up.x, 0.0f);
  EXPECT_GT(up.y, 0.0f);
  // A speed this small gives an exact zero vector, hence the exact comparison.
  EXPECT_EQ(EnemyMovement::CalcVelocity(20.0f, 1e-6f), glm::vec2(0.0f));
}

TEST(EnemyRulesTest, FlashSweepsTwiceAndModIsNonNegative) {
  // The remainder stays in 0 to 1 even for negative input, where fmod would give -0.25.
  EXPECT_FLOAT_EQ(EnemyValue::Mod(-0.25f, 1.0f), 0.75f);
  EXPECT_FLOAT_EQ(EnemyValue::Mod(1.25f, 1.0f), 0.25f);
  EnemyValue value;
  // Black and white ends let the red channel read directly as the blend factor. At 0.25 the first
  // sweep is half done, so it is 0.5.
  value._color1 = engine::Color(0, 0, 0, 1);
  value._color2 = engine::Color(1, 1, 1, 1);
  EXPECT_FLOAT_EQ(value.FlashColor(0.0f).r, 0.0f);
  EXPECT_FLOAT_EQ(value.FlashColor(0.25f).r, 0.5f);
  EXPECT_FLOAT_EQ(value.FlashColor(0.5f).r, 0.0f);  // the second sweep begins
  EXPECT_FLOAT_EQ(value.FlashColor(0.75f).r, 0.5f);
}
