#include <gtest/gtest.h>

#include <fstream>

#include "Database/Gameplay.h"
#include "Tools/ResourceLoader.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace {

using engine::LogLevel;

void ExpectDefaults(const Gameplay& g) {
  EXPECT_EQ(g.baseBulletsPerSecond(), 3);
  EXPECT_EQ(g.maxFireRateLevel(), 197);
  EXPECT_FLOAT_EQ(g.minFireTimer(), 0.05f);
  EXPECT_FLOAT_EQ(g.baseFirePower(), 1);
  EXPECT_FLOAT_EQ(g.additionalFirePowerPerLevel(), 0.1f);
  EXPECT_FLOAT_EQ(g.bulletSpeed(), 10);
  EXPECT_TRUE(g.gemsEnabled());
  EXPECT_FLOAT_EQ(g.baseGemSpeed(), 1);
  EXPECT_FLOAT_EQ(g.additionalGemSpeedPerLevel(), 0.1f);
  EXPECT_FLOAT_EQ(g.defaultGemMultiplier(), 1);
  EXPECT_FLOAT_EQ(g.defaultGemMultiplierTimer(), 12);
  EXPECT_FLOAT_EQ(g.gemMoveSpeed(), -5);
  EXPECT_FLOAT_EQ(g.gemSurvivalTime(), 4);
  EXPECT_FLOAT_EQ(g.gemFlashTime(), 3);
  EXPECT_FLOAT_EQ(g.maxOfflinePayoutMinutes(), 180);
  EXPECT_FLOAT_EQ(g.baseGemsPerHour(), 175);
  EXPECT_FLOAT_EQ(g.timeFrozenSpeedMultipler(), 0.5f);
  EXPECT_FLOAT_EQ(g.petMaxLevelFirePowerMultiplier(), 2);
  EXPECT_TRUE(g.bossesEnabled());
  EXPECT_FLOAT_EQ(g.minSpawnEnemyTime(), 2.5f);
  EXPECT_FLOAT_EQ(g.maxSpawnEnemyTime(), 5);
  EXPECT_FLOAT_EQ(g.maxEnemyValueScale(), 2.5f);
  EXPECT_FLOAT_EQ(g.minNumberOfEnemiesOnStart(), 1);
  EXPECT_FLOAT_EQ(g.maxNumberOfEnemiesOnStart(), 2);
  EXPECT_FLOAT_EQ(g.minNumberRise(), 0.04f);
  EXPECT_FLOAT_EQ(g.maxNumberRise(), 0.08f);
  EXPECT_FLOAT_EQ(g.maxValueOfMinNumber(), 4);
  EXPECT_FLOAT_EQ(g.maxValueOfMaxNumber(), 8);
  EXPECT_FLOAT_EQ(g.enemyPauseTimeOnPlayerDied(), 2);
  EXPECT_EQ(g.topColorValue(), 1000);
  EXPECT_EQ(g.enemySpeeds(), (std::vector<float>{9, 7, 5, 3}));
  EXPECT_EQ(g.enemyCanvasPositionY(), (std::vector<float>{0.6f, 0.5f, 0.44f, 0.4f}));
  EXPECT_DOUBLE_EQ(g.startPrice(), 5);
  EXPECT_DOUBLE_EQ(g.priceStartMultiplier(), 1.2);
  EXPECT_DOUBLE_EQ(g.priceEndMultiplier(), 1.08);
  EXPECT_DOUBLE_EQ(g.priceMultiplierDecline(), 0.01);
  EXPECT_EQ(g.enemySizeValues(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(g.enemySizeCounts(), (std::vector<int>{2, 4, 4, 2}));
  EXPECT_EQ(g.enemyValueMultipliers(), (std::vector<float>{0.02f, 0.05f, 0.08f, 0.11f}));
  EXPECT_EQ(g.enemyValueMultiplierCounts(), (std::vector<int>{10, 4, 2, 1}));
}

TEST(GameplayTest, NewAssetHasTheDefaults) {
  ExpectDefaults(Gameplay());
  EXPECT_EQ(Gameplay::MinBulletCount, 3);
}

TEST(GameplayTest, ShippedTuningFileReadsCleanly) {
  engine::LogCapture log;
  auto g = Gameplay::LoadFromFile(std::string(SPLITFIRE_ASSET_DIR) + "/gameplay.json");
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  EXPECT_EQ(g->enemySizeValues().size(), g->enemySizeCounts().size());
}

TEST(GameplayTest, MissingFileOrBadTextGivesAllDefaults) {
  {
    engine::LogCapture log;
    ExpectDefaults(*Gameplay::LoadFromFile("/nonexistent/gameplay.json"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
  for (const char* text : {"", "{ not json", "[1,2]", "42", "null"}) {
    engine::LogCapture log;
    ExpectDefaults(Gameplay::FromJsonText(text, "test.json"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << text;
  }
}

TEST(GameplayTest, MembersOverrideDefaultsAndMissingOnesKeepThem) {
  engine::LogCapture log;
  Gameplay g = Gameplay::FromJsonText(
      R"({"baseBulletsPerSecond": 4, "bossesEnabled": false, "bulletSpeed": 12, "startPrice": 6.5,
          "enemySizeValues": [1, 3], "enemySizeCounts": [5, 1, 9], "timeFrozenSpeedMultipler": null})",
      "test.json");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(g.baseBulletsPerSecond(), 4);
  EXPECT_FALSE(g.bossesEnabled());
  EXPECT_FLOAT_EQ(g.bulletSpeed(), 12);
  EXPECT_DOUBLE_EQ(g.startPrice(), 6.5);
  EXPECT_EQ(g.enemySizeValues(), (std::vector<int>{1, 3}));
  EXPECT_EQ(g.enemySizeCounts(), (std::vector<int>{5, 1, 9})) << "a longer second array is fine";
  EXPECT_FLOAT_EQ(g.timeFrozenSpeedMultipler(), 0.5f);
  EXPECT_EQ(g.maxFireRateLevel(), 197);
}

TEST(GameplayTest, MalformedValuesAreLoggedAndTakeTheirDefault) {
  struct Case {
    const char* json;
    std::function<bool(const Gameplay&)> defaulted;
  };
  const Case cases[] = {
      {R"({"bulletSpeed": "fast"})", [](const Gameplay& g) { return g.bulletSpeed() == 10; }},
      {R"({"baseBulletsPerSecond": 3.5})", [](const Gameplay& g) { return g.baseBulletsPerSecond() == 3; }},
      {R"({"baseBulletsPerSecond": 0})", [](const Gameplay& g) { return g.baseBulletsPerSecond() == 3; }},
      {R"({"gemsEnabled": 1})", [](const Gameplay& g) { return g.gemsEnabled(); }},
      {R"({"topColorValue": 0})", [](const Gameplay& g) { return g.topColorValue() == 1000; }},
      {R"({"maxFireRateLevel": 1e300})", [](const Gameplay& g) { return g.maxFireRateLevel() == 197; }},
      {R"({"minFireTimer": 1e300})", [](const Gameplay& g) { return g.minFireTimer() == 0.05f; }},
      {R"({"enemySizeCounts": [2, -1, 4, 2]})", [](const Gameplay& g) { return g.enemySizeCounts()[1] == 4; }},
      {R"({"enemyValueMultiplierCounts": [10, 0, 2, 1]})",
       [](const Gameplay& g) { return g.enemyValueMultiplierCounts()[1] == 4; }},
      {R"({"enemySizeValues": [1, 2, 5, 4]})", [](const Gameplay& g) { return g.enemySizeValues()[2] == 3; }},
      {R"({"enemySizeValues": []})", [](const Gameplay& g) { return g.enemySizeValues().size() == 4; }},
      {R"({"enemyCanvasPositionY": [0.5, 0.4]})",
       [](const Gameplay& g) { return g.enemyCanvasPositionY().size() == 4; }},
      {R"({"enemyValueMultipliers": [0.1, "x"]})",
       [](const Gameplay& g) { return g.enemyValueMultipliers().size() == 4; }},
      {R"({"priceMultiplierDecline": -0.01})", [](const Gameplay& g) { return g.priceMultiplierDecline() == 0.01; }},
      // A pair whose second array is shorter than its first: both take their defaults.
      {R"({"enemySizeValues": [1, 2, 3], "enemySizeCounts": [1, 1]})",
       [](const Gameplay& g) { return g.enemySizeValues().size() == 4 && g.enemySizeCounts().size() == 4; }},
      {R"({"enemyValueMultipliers": [0.1, 0.2, 0.3, 0.4, 0.5]})",
       [](const Gameplay& g) {
         return g.enemyValueMultipliers().size() == 4 && g.enemyValueMultiplierCounts()[0] == 10;
       }},
      {R"({"minSpawnEnemyTime": 9, "maxSpawnEnemyTime": 3})",
       [](const Gameplay& g) { return g.minSpawnEnemyTime() == 2.5f && g.maxSpawnEnemyTime() == 5; }},
      {R"({"minNumberOfEnemiesOnStart": 3})",
       [](const Gameplay& g) { return g.minNumberOfEnemiesOnStart() == 1 && g.maxNumberOfEnemiesOnStart() == 2; }},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    Gameplay g = Gameplay::FromJsonText(c.json, "test.json");
    EXPECT_TRUE(c.defaulted(g)) << c.json;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.json;
    EXPECT_TRUE(log.Contains("test.json")) << "the line names the file";
  }
}

TEST(GameplayTest, UnknownMemberIsAWarning) {
  engine::LogCapture log;
  Gameplay g = Gameplay::FromJsonText(R"({"bulletSpeeed": 3})", "test.json");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "bulletSpeeed"));
  EXPECT_FLOAT_EQ(g.bulletSpeed(), 10);
}

TEST(GameplayTest, ChooseMakesTheAssetCurrent) {
  auto g = std::make_shared<Gameplay>();
  Gameplay::Choose(g);
  EXPECT_EQ(Gameplay::current(), g.get());
  Gameplay::current()->timeFrozenSpeedMultipler(0.25f);
  EXPECT_FLOAT_EQ(g->timeFrozenSpeedMultipler(), 0.25f);
  Gameplay::Choose(nullptr);
  EXPECT_EQ(Gameplay::current(), nullptr);
}

TEST(GameplayTest, LoadAssetReadsFromTheAssetFolder) {
  storage_test::TempFolder folder;
  { std::ofstream(folder.File("gameplay.json")) << R"({"maxFireRateLevel": 50})"; }
  const std::string previous = ResourceLoader::AssetRoot();
  ResourceLoader::SetAssetRoot(folder.path().string());
  auto g = Gameplay::LoadAsset();
  ResourceLoader::SetAssetRoot(previous);
  EXPECT_EQ(g->maxFireRateLevel(), 50);
}

}  // namespace
