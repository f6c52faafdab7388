#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Database/Gameplay.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "UserData/IncomeProfile.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/Log.h"

namespace {

// Collects each announced progress value for as long as it lives. The event is static and the
// listener captures this, so the destructor has to remove it; otherwise a later announcement would
// write into a dead object.
struct ProgressRecorder {
  ProgressRecorder() {
    id = LevelStats::onProgressChanged.Add([this](float p) { heard.push_back(p); });
  }
  ~ProgressRecorder() { LevelStats::onProgressChanged.Remove(id); }
  std::vector<float> heard;
  engine::ListenerId id;
};

}  // namespace

TEST(LevelStatsTest, KillQuotaMatchesTheDesignTableUpToLevel1000) {
  struct Case {
    int level, quota;
  };
  // Levels below 1 cost the same as level 1, which covers damaged saves. The quota climbs fast at
  // first and then flattens, from 28 at level 1 to 76 at level 100 and 147 at level 1000.
  const std::vector<Case> table = {{-3, 28},  {0, 28},    {1, 28},    {2, 30},    {3, 33},   {4, 35},
                                   {5, 38},   {6, 40},    {10, 48},   {15, 54},   {20, 57},  {30, 60},
                                   {40, 64},  {50, 67},   {60, 71},   {75, 73},   {100, 76}, {150, 83},
                                   {200, 90}, {300, 104}, {500, 119}, {1000, 147}};
  for (const Case& c : table) EXPECT_EQ(LevelStats::CalcEnemiesNeededForLevel(c.level), c.quota) << "level " << c.level;
}

// The quota stops growing somewhere at or below level 200000000, so the largest int gives the same
// finite number and cannot overflow.
TEST(LevelStatsTest, KillQuotaOfAHugeLevelStaysFiniteAndGrowsNoMore) {
  int big = LevelStats::CalcEnemiesNeededForLevel(2147483647);
  EXPECT_GT(big, 147);
  EXPECT_EQ(big, LevelStats::CalcEnemiesNeededForLevel(200000000));
}

TEST(LevelStatsTest, EnemySpeedsByLevelAndSize) {
  struct Case {
    int level;
    float s1, s2, s3, s4;
  };
  // The expected speeds start at 2.0 and gain 0.3 for every five full levels, up to 5.0: level 6
  // gives 2.3, level 50 gives 2.0 + 9 * 0.3 = 4.7, and level 51 reaches the cap. Each size above 1
  // takes off a fifth of the base, so size 4 at level 6 moves at 2.3 * 0.4 = 0.92. Levels below 1
  // get the top speed.
  const std::vector<Case> table = {
      {1, 2.0f, 1.6f, 1.2f, 0.8f},     {5, 2.0f, 1.6f, 1.2f, 0.8f},  {6, 2.3f, 1.84f, 1.38f, 0.92f},
      {50, 4.7f, 3.76f, 2.82f, 1.88f}, {51, 5.0f, 4.0f, 3.0f, 2.0f}, {400, 5.0f, 4.0f, 3.0f, 2.0f},
      {0, 5.0f, 4.0f, 3.0f, 2.0f},     {-4, 5.0f, 4.0f, 3.0f, 2.0f},
  };
  for (const Case& c : table) {
    EXPECT_NEAR(LevelStats::CalcEnemySpeedForLevel(c.level, 1), c.s1, 1e-5) << c.level;
    EXPECT_NEAR(LevelStats::CalcEnemySpeedForLevel(c.level, 2), c.s2, 1e-5) << c.level;
    EXPECT_NEAR(LevelStats::CalcEnemySpeedForLevel(c.level, 3), c.s3, 1e-5) << c.level;
    EXPECT_NEAR(LevelStats::CalcEnemySpeedForLevel(c.level, 4), c.s4, 1e-5) << c.level;
  }
  // Never below 0.5, even for a size the formula was not made for.
  EXPECT_FLOAT_EQ(LevelStats::CalcEnemySpeedForLevel(1, 6), 0.5f);
}

TEST(LevelStatsTest, BossLevelsAreEveryFifthWhenEnabled) {
  Gameplay on;
  Gameplay off = Gameplay::FromJsonText(R"({"bossesEnabled": false})", "test");
  for (int level : {5, 10, 15, 100}) {
    EXPECT_TRUE(LevelStats::IsBossLevel(&on, level)) << level;
    EXPECT_FALSE(LevelStats::IsBossLevel(&off, level)) << level;
  }
  for (int level : {1, 4, 6, 9, 11}) EXPECT_FALSE(LevelStats::IsBossLevel(&on, level)) << level;
}

TEST(LevelStatsTest, ResetForNewLevelFromTheDefaults) {
  struct Case {
    int fireRateLevel, firePowerLevel;
    float bps, timer, power;
    int maxValue;
  };
  // Bullets per second are 3 plus the fire rate level, and the timer is the inverse but never
  // under 0.05 s, so 30 bullets still give 0.05. The largest enemy value is bullets * power * 2.5
  // with the fraction dropped: 3 * 1 * 2.5 = 7.5 becomes 7, and 3 * 2 * 2.5 gives 15.
  const std::vector<Case> table = {
      {0, 0, 3, 1.0f / 3.0f, 1.0f, 7},
      {17, 0, 20, 0.05f, 1.0f, 50},
      {27, 0, 30, 0.05f, 1.0f, 75},
      {0, 10, 3, 1.0f / 3.0f, 2.0f, 15},
  };
  Gameplay gameplay;
  for (const Case& c : table) {
    WeaponProfile weapons;
    weapons.fireRateLevel = c.fireRateLevel;
    weapons.firePowerLevel = c.firePowerLevel;
    LevelStats level;
    // Created anew for each case and before the reset, so it must hear exactly one announcement,
    // the return to zero.
    ProgressRecorder progress;
    level.ResetForNewLevel(7, &gameplay, &weapons, nullptr);
    EXPECT_FLOAT_EQ(level.bulletsPerSecond, c.bps);
    EXPECT_FLOAT_EQ(level.fireTimer, c.timer);
    EXPECT_NEAR(level.firePower, c.power, 1e-5);
    EXPECT_EQ(level.maxEnemyValue, c.maxValue);
    EXPECT_EQ(level.GetLevelResult(), LevelResult::Unknown);
    EXPECT_EQ(level.levelNumber(), 7);
    EXPECT_EQ(level.smallEnemiesNeededCount, LevelStats::CalcEnemiesNeededForLevel(7));
    EXPECT_FLOAT_EQ(level.minNumberOfEnemies, 1.0f);
    EXPECT_FLOAT_EQ(level.maxNumberOfEnemies, 2.0f);
    ASSERT_EQ(level.enemySpeeds.size(), 4u);
    EXPECT_FLOAT_EQ(level.GetEnemySpeed(4), 0.92f);
    EXPECT_EQ(progress.heard, std::vector<float>{0.0f});
  }
}

// Boss damage and trial pets outlive a single level, so a reset must leave them alone; trial pets
// are cleared only by their own call.
TEST(LevelStatsTest, ResetKeepsBossHitPointsAndTrialPetsButClearsTheLevelCounters) {
  Gameplay gameplay;
  WeaponProfile weapons;
  LevelStats level;
  level.InitBossHitPoints(48);
  level.trialPetId = "3";
  level.availableTrialPetId = "2";
  level.scoreInLevel = 99;
  level.timeInLevel = 12;
  level.gemBalance = 4;
  level.SetSmallEnemiesKilledCount(5);
  level.ResetForNewLevel(2, &gameplay, &weapons, nullptr);
  EXPECT_EQ(level.bossHitPoints(), 48);
  EXPECT_EQ(level.bossOriginalHitPoints, 48);
  EXPECT_EQ(level.trialPetId, "3");
  EXPECT_EQ(level.availableTrialPetId, "2");
  EXPECT_EQ(level.scoreInLevel, 0);
  EXPECT_EQ(level.timeInLevel, 0);
  EXPECT_EQ(level.gemBalance, 0);
  EXPECT_EQ(level.smallEnemiesKilledCount(), 0);
  level.ResetPetTrial();
  EXPECT_FALSE(level.trialPetId);
  EXPECT_FALSE(level.availableTrialPetId);
}

TEST(LevelStatsTest, EnemyCountRangeRisesToItsCapsWhileTicked) {
  Gameplay gameplay;
  WeaponProfile weapons;
  LevelStats level;
  level.ResetForNewLevel(1, &gameplay, &weapons, nullptr);
  struct Step {
    float seconds, min, max;
  };
  // 0.5 s steps; the bounds after a total time in level.
  const std::vector<Step> table = {{10, 1.4f, 2.8f}, {37.5f, 2.5f, 5.0f}, {75, 4.0f, 8.0f}, {500, 4.0f, 8.0f}};
  float t = 0;
  for (const Step& s : table) {
    while (t < s.seconds - 1e-3f) {
      level.Tick(0.5f);
      t += 0.5f;
    }
    EXPECT_NEAR(level.minNumberOfEnemies, s.min, 1e-3) << s.seconds;
    EXPECT_NEAR(level.maxNumberOfEnemies, s.max, 1e-3) << s.seconds;
    EXPECT_NEAR(level.timeInLevel, s.seconds, 1e-2) << s.seconds;
  }
}

TEST(LevelStatsTest, ProgressByKillsAndByBossDamage) {
  LevelStats level;
  // Nothing recorded yet: no progress rather than NaN.
  EXPECT_EQ(level.progressBoss(), 0.0f);
  EXPECT_EQ(level.progress(), 0.0f);

  ProgressRecorder progress;
  level.InitBossHitPoints(48);
  // Falling from 48 to 36 hit points is 12 / 48 = 0.25 progress. Setting the hit points has
  // already announced 0.
  level.OnBossValueChanged(36);
  EXPECT_EQ(progress.heard, (std::vector<float>{0.0f, 0.25f}));
  EXPECT_FLOAT_EQ(level.progressBoss(), 0.25f);

  Gameplay gameplay;
  WeaponProfile weapons;
  level.ResetForNewLevel(5, &gameplay, &weapons, nullptr);
  // Level 5 is a boss level, so progressLeft goes by the boss's hit points, which survived the
  // reset, and not by kills.
  ASSERT_TRUE(level.IsBossLevel());
  EXPECT_FLOAT_EQ(level.progressLeft(), 0.75f);

  level.ResetForNewLevel(1, &gameplay, &weapons, nullptr);
  // Level 1 needs 28 kills, so 7 of them make a quarter.
  level.SetSmallEnemiesKilledCount(7);
  EXPECT_FLOAT_EQ(level.progress(), 0.25f);
  EXPECT_FLOAT_EQ(level.progressLeft(), 0.75f);
}

TEST(LevelStatsTest, EnemySpeedOutsideTheSizesIsLoggedNotACrash) {
  engine::LogCapture log;
  LevelStats level;
  EXPECT_EQ(level.GetEnemySpeed(0), 0.0f);
  EXPECT_EQ(level.GetEnemySpeed(5), 0.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST(SessionStatsTest, ScoreAndNewGame) {
  LevelStats level;
  SessionStats session(&level);
  std::vector<int64_t> heard;
  auto id = SessionStats::onScoreChanged.Add([&](int64_t s) { heard.push_back(s); });
  session.IncreaseScore(5);
  session.IncreaseScore(5);
  EXPECT_EQ(heard, (std::vector<int64_t>{5, 10}));
  EXPECT_EQ(level.scoreInLevel, 10);
  EXPECT_TRUE(session.IsLevelOngoing());

  session.secondChanceUsed = true;
  session.enemyPaused = true;
  session.shield = session.fist = session.brother = session.timeSlow = true;
  Gameplay gameplay;
  session.ResetForNewGame(&gameplay);
  EXPECT_EQ(session.GetScore(), 0);
  EXPECT_EQ(heard.back(), 0);
  EXPECT_TRUE(session.IsSecondChanceAvailable());
  EXPECT_FALSE(session.enemyPaused || session.shield || session.fist || session.brother || session.timeSlow);
  EXPECT_FLOAT_EQ(session.gemMultiplier, 1.0f);
  EXPECT_FLOAT_EQ(session.gemMultiplierTimer, 12.0f);
  // The listener captures a local vector, so it is removed before the vector goes out of scope.
  SessionStats::onScoreChanged.Remove(id);

  // Saturates instead of overflowing.
  session.IncreaseScore(INT64_MAX);
  // The first call already brings the score from 0 to the maximum, so this one would overflow a
  // plain addition.
  session.IncreaseScore(INT64_MAX);
  EXPECT_EQ(session.GetScore(), INT64_MAX);
}

TEST(SessionStatsTest, InitClearsLoadedIdsAndTrialPetsAndLogsAMissingAsset) {
  LevelStats level;
  level.trialPetId = "2";
  SessionStats session(&level);
  session.loadedThemeId = "3";
  session.loadedCharacterId = "4";
  SessionStats::Init(&session);
  EXPECT_EQ(SessionStats::instance(), &session);
  EXPECT_FALSE(session.loadedThemeId);
  EXPECT_FALSE(session.loadedCharacterId);
  EXPECT_FALSE(level.trialPetId);

  engine::LogCapture log;
  // Null is accepted as an instance but logged. It also leaves no pointer to the local session
  // behind for the next test.
  SessionStats::Init(nullptr);
  EXPECT_EQ(SessionStats::instance(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SessionStats is null!"));
}
