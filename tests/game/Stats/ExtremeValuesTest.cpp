// Stored and designer numbers at the ends of their types: the game stays bounded and defined.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Common/SaturatingCast.h"
#include "Database/Gameplay.h"
#include "Player/PlayerShooting.h"
#include "Stats/LevelStats.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/Log.h"

namespace {

constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();

TEST(ExtremeValuesTest, AStoredFireRateLevelAboveItsCapPlaysAsTheCap) {
  Gameplay gameplay;
  // The first value is one above the default cap of 197, the others are far above it or negative.
  for (int32_t stored : {198, 100000, kMax32, -5}) {
    WeaponProfile weapons;
    weapons.fireRateLevel = stored;
    LevelStats level;
    level.ResetForNewLevel(1, &gameplay, &weapons, nullptr);
    // With a base of 3, every stored level above the cap gives 3 + 197 = 200 bullets per second,
    // and -5 counts as 0 and gives 3.
    const int expected = stored < 0 ? 0 : gameplay.maxFireRateLevel();
    EXPECT_EQ(level.bulletsPerSecond, static_cast<float>(gameplay.baseBulletsPerSecond() + expected)) << stored;
  }
}

TEST(ExtremeValuesTest, OneShotFiresABoundedNumberOfBulletsWithDefinedPowers) {
  // The shots owe 0.05 * 2e9 = 100 million bullets, 3600 * 200 = 720,000, and an infinite number.
  const struct {
    float elapsed, rate;
  } shots[] = {{0.05f, 2.0e9f}, {3600.0f, 200.0f}, {1.0f, std::numeric_limits<float>::infinity()}};
  for (const auto& s : shots) {
    float carry = 0;
    const int n = PlayerShooting::TakeBulletCount(carry, s.elapsed, s.rate);
    EXPECT_EQ(n, PlayerShooting::kMaxBulletsPerShot) << s.rate;
    EXPECT_EQ(carry, 0.0f) << "what is owed beyond one shot is dropped";
  }
  float carry = 0;
  // Converting a float outside the int32 range is undefined in C++, so the power has to be held to
  // the type's limits before the cast.
  EXPECT_EQ(PlayerShooting::TakeBulletPower(carry, 1.0e30f), kMax32);
  // Cleared because the call may leave a remainder in it, which would enter the next one.
  carry = 0;
  EXPECT_EQ(PlayerShooting::TakeBulletPower(carry, -1.0e30f), std::numeric_limits<int32_t>::min());
}

TEST(ExtremeValuesTest, DesignerCountsPastTheirBoundsAreLoggedAndDefaulted) {
  // The lambdas capture nothing, so they convert to plain function pointers and the table needs no
  // std::function.
  const struct {
    const char* json;
    bool (*defaulted)(const Gameplay&);
  } cases[] = {
      {R"({"baseBulletsPerSecond": 2147483647})", [](const Gameplay& g) { return g.baseBulletsPerSecond() == 3; }},
      {R"({"maxFireRateLevel": 2147483647})", [](const Gameplay& g) { return g.maxFireRateLevel() == 197; }},
      {R"({"enemySizeCounts": [2, 2147483647, 4, 2]})", [](const Gameplay& g) { return g.enemySizeCounts()[1] == 4; }},
      {R"({"enemyValueMultiplierCounts": [10, 4, 2, 2147483647]})",
       [](const Gameplay& g) { return g.enemyValueMultiplierCounts()[3] == 1; }},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    Gameplay g = Gameplay::FromJsonText(c.json, "gameplay.json");
    EXPECT_TRUE(c.defaulted(g)) << c.json;
    // Exactly one error: the one bad value is reported once, and the good entries of the same
    // array bring no complaint.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.json;
  }
}

TEST(ExtremeValuesTest, CountersStopAtTheirMaximum) {
  // One below the maximum: the first increment reaches it and the second must stay there instead
  // of wrapping to a negative count.
  int32_t games = kMax32 - 1;
  SaturatingCast::Increment(games);
  EXPECT_EQ(games, kMax32);
  SaturatingCast::Increment(games);
  EXPECT_EQ(games, kMax32);
  int64_t kills = std::numeric_limits<int64_t>::max();
  SaturatingCast::Increment(kills);
  EXPECT_EQ(kills, std::numeric_limits<int64_t>::max());
  // Only the top is a stop. From the minimum the counter goes up by one as usual.
  int32_t low = std::numeric_limits<int32_t>::min();
  SaturatingCast::Increment(low);
  EXPECT_EQ(low, std::numeric_limits<int32_t>::min() + 1);
}

}  // namespace
