#include <fstream>

#include "Stats/Gameplay.h"
#include "UserData/CharacterProfile.h"
#include "UserData/GameSettings.h"
#include "UserData/IncomeProfile.h"
#include "UserData/PetProfile.h"
#include "UserData/PlayData.h"
#include "UserData/ThemeProfile.h"
#include "UserData/UserDataLoader.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/SqlitePrefStore.h"
#include "support/SaveFixture.h"
#include "support/TempFolder.h"

using storage_test::RecordFor;

namespace {

const char* const kProfileKeys[] = {"PlayData", "Weapons", "Income", "Characters", "Themes", "Settings", "Pets"};

class UserDataBundleTest : public storage_test::SaveTest {
 protected:
  void LoadAllFresh(int version) {
    UserDataBundle::instance().ResetForTests();
    UserDataBundle::instance().LoadAll(version);
  }
};

TEST_F(UserDataBundleTest, FirstRunCreatesEveryRecordAndTheVersion) {
  engine::LogCapture log;
  LoadAllFresh(1);
  EXPECT_TRUE(UserDataBundle::instance().loaded());
  for (const char* key : kProfileKeys) EXPECT_NE(Stored(key), "<none>") << key;
  EXPECT_EQ(Stored("Ads"), "<none>") << "ad history loads on first use only";
  EXPECT_EQ(store->GetInt("Data_Version"), 1);
  int changed = 0;
  for (const auto& line : log.lines()) changed += line.text == "Data version is changed." ? 1 : 0;
  EXPECT_EQ(changed, 1);
  EXPECT_TRUE(CharacterProfile::instance()->IsCharacterUnlocked("1"));
  EXPECT_TRUE(ThemeProfile::instance()->IsThemeUnlocked("1"));
  EXPECT_TRUE(PetProfile::instance()->IsPetUnlocked("1"));
}

TEST_F(UserDataBundleTest, SecondRunWritesNothing) {
  LoadAllFresh(1);
  const auto firstRun = store->committed();
  const int commits = store->commitCount();
  const engine::Json playData = PlayData::instance()->ToJson();
  clock.AdvanceDays(3);  // a later start must not matter to loading

  engine::LogCapture log;
  LoadAllFresh(1);
  EXPECT_EQ(store->commitCount(), commits);
  EXPECT_FALSE(store->HasPendingWrites());
  EXPECT_EQ(store->committed(), firstRun);
  EXPECT_FALSE(log.Contains("Data version is changed."));
  EXPECT_EQ(PlayData::instance()->ToJson(), playData);
}

TEST_F(UserDataBundleTest, VersionChangeRewritesEveryRecordInTheCurrentForm) {
  LoadAllFresh(1);
  // A record from an older build: one field missing, one that no longer exists.
  store->SetString("Weapons", RecordFor("{\"fireRateLevel\":6,\"oldField\":true}"));
  ASSERT_TRUE(store->Flush());
  LoadAllFresh(2);
  EXPECT_EQ(store->GetInt("Data_Version"), 2);
  EXPECT_EQ(
      Stored("Weapons"),
      RecordFor("{\"fireRateLevel\":6,\"firePowerLevel\":0,\"fireRateStartPrice\":5.0,\"firePowerStartPrice\":5.0}"));
  EXPECT_EQ(WeaponProfile::instance()->fireRateLevel, 6);
}

TEST_F(UserDataBundleTest, VersionChangeOverAnUnreadableRecordStartsAfresh) {
  LoadAllFresh(1);
  PlayData::instance()->gemBalance(500);
  PlayData::instance()->Save();
  store->SetString("Settings", "this is not json");
  store->SetString("Ads", RecordFor("{}"));
  store->SetString("SdkOwnEntry", "kept");
  ASSERT_TRUE(store->Flush());

  engine::LogCapture log;
  LoadAllFresh(2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Settings"));
  EXPECT_EQ(PlayData::instance()->gemBalance(), 1) << "progress is lost, the game goes on";
  EXPECT_EQ(Stored("Settings"), RecordFor(GameSettings().ToJson().dump()));
  EXPECT_EQ(Stored("Ads"), "<none>");
  EXPECT_EQ(Stored("SdkOwnEntry"), "kept");
  EXPECT_EQ(store->GetInt("Data_Version"), 2);
  EXPECT_TRUE(PetProfile::instance()->IsPetUnlocked("1"));
}

TEST_F(UserDataBundleTest, UnreadableRecordAtTheSameVersionIsRecoveredToo) {
  LoadAllFresh(1);
  store->SetString("Characters", RecordFor("{\"unlockedIds\":\"not a list\"}"));
  ASSERT_TRUE(store->Flush());
  engine::LogCapture log;
  LoadAllFresh(1);
  EXPECT_TRUE(UserDataBundle::instance().loaded());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Characters"));
  EXPECT_FALSE(log.Contains("Data version is changed."));
  for (const char* key : kProfileKeys) EXPECT_NE(Stored(key), "<none>") << key;
  EXPECT_TRUE(CharacterProfile::instance()->IsCharacterUnlocked("1"));
  EXPECT_EQ(store->GetInt("Data_Version"), 1);
}

TEST_F(UserDataBundleTest, DeleteAllLeavesTheVersion) {
  LoadAllFresh(1);
  UserDataBundle::instance().DeleteAll();
  for (const char* key : kProfileKeys) EXPECT_FALSE(store->HasKey(key)) << key;
  EXPECT_EQ(store->GetInt("Data_Version"), 1);
  EXPECT_NE(PlayData::instance(), nullptr) << "the profiles in memory stay";
}

TEST_F(UserDataBundleTest, LoaderLoadsOncePerProcessAndChoosesTheTuningEachScene) {
  engine::Engine engine;
  auto first = std::make_shared<Gameplay>();
  engine.CreateObject("Loader")->AddComponent<UserDataLoader>(UserDataLoader::Config{1, first, nullptr});
  EXPECT_TRUE(UserDataBundle::instance().loaded());
  EXPECT_EQ(Gameplay::current(), first.get());
  const int commits = store->commitCount();

  PlayData::instance()->currentLevel = 9;  // a change in memory that a reload would undo
  auto second = std::make_shared<Gameplay>();
  engine.CreateObject("Loader2")->AddComponent<UserDataLoader>(UserDataLoader::Config{1, second, nullptr});
  EXPECT_EQ(Gameplay::current(), second.get());
  EXPECT_EQ(PlayData::instance()->currentLevel, 9);
  EXPECT_EQ(store->commitCount(), commits);

  engine::LogCapture log;
  engine.CreateObject("Loader3")->AddComponent<UserDataLoader>();
  ASSERT_NE(Gameplay::current(), nullptr);
  EXPECT_EQ(Gameplay::current()->baseBulletsPerSecond(), 3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no tuning asset"));
  Gameplay::Choose(nullptr);
}

// The same two runs on the real SQLite file, read with the sqlite3 tool.
TEST_F(UserDataBundleTest, TwoRunsOnAnSqliteFile) {
  storage_test::TempFolder folder;
  const std::string path = folder.File("prefs.db");
  auto run = [&] {
    std::string error;
    auto sqlite = engine::SqlitePrefStore::Open(path, error);
    ASSERT_TRUE(sqlite) << error;
    engine::ScopedPrefStore scope(sqlite);
    LoadAllFresh(1);
  };
  auto fileBytes = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  run();
  const std::string afterFirst = fileBytes();
  run();
  EXPECT_EQ(fileBytes(), afterFirst) << "the second run writes nothing";

  if (!storage_test::HaveSqliteTool()) GTEST_SKIP() << "sqlite3 command-line tool not installed";
  std::string out =
      storage_test::RunCommand("sqlite3 '" + path + "' \"select key, typeof(value) from prefs order by key\"");
  EXPECT_EQ(out,
            "Characters|text\nData_Version|integer\nIncome|text\nPets|text\nPlayData|text\nSettings|text\n"
            "Themes|text\nWeapons|text\n");
  EXPECT_EQ(storage_test::RunCommand("sqlite3 '" + path + "' \"select value from prefs where key='Data_Version'\""),
            "1\n");
}

}  // namespace
