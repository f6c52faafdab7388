#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "Database/CharacterDatabase.h"
#include "Database/Gameplay.h"
#include "Database/PetDatabase.h"
#include "Game/UserDataLoader.h"
#include "UserData/CharacterProfile.h"
#include "UserData/GameSettings.h"
#include "UserData/IncomeProfile.h"
#include "UserData/PetProfile.h"
#include "UserData/PlayData.h"
#include "UserData/ThemeProfile.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Sha256.h"
#include "engine/storage/SqlitePrefStore.h"
#include "support/SaveFixture.h"
#include "support/TempFolder.h"

using storage_test::RecordFor;

namespace {

// The records a load creates. "Ads" and "Data_Version" are left out on purpose, as the tests
// expect different things of them.
const char* const kProfileKeys[] = {"PlayData", "Weapons", "Income", "Characters", "Themes", "Settings", "Pets"};

class UserDataBundleTest : public storage_test::SaveTest {
 protected:
  // Stands in for a new process start: the bundle forgets that it has loaded, while the store
  // keeps its contents. Calling it twice therefore plays a first and a second run.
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
  // Compares the whole line and counts it, so a message repeated for each record would fail the
  // test.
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
  // The commit count alone would miss a value that was set but not flushed, so pending writes are
  // checked as well.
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
  // The known value 6 survives, the missing fields get their defaults, and oldField disappears
  // because the record is written anew from the profile's own fields.
  EXPECT_EQ(
      Stored("Weapons"),
      RecordFor("{\"fireRateLevel\":6,\"firePowerLevel\":0,\"fireRateStartPrice\":5.0,\"firePowerStartPrice\":5.0}"));
  EXPECT_EQ(WeaponProfile::instance()->fireRateLevel, 6);
}

TEST_F(UserDataBundleTest, VersionChangeOverAnUnreadableRecordStartsAfresh) {
  LoadAllFresh(1);
  PlayData::instance()->SetGemBalance(500);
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
  // The text is proper JSON with a member of the wrong type, so the failure comes up while the
  // profile reads its fields and not while the text is parsed.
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

// At the same version one unreadable record costs only its own profile: the others keep the
// player's progress.
TEST_F(UserDataBundleTest, OneUnreadableRecordAtTheSameVersionResetsOnlyItsProfile) {
  const std::string badBase64 = "{\"data\":\"!!!\",\"check\":\"" + engine::crypto::Sha256Hex("!!!") + "\"}";
  const struct {
    const char* what;
    std::string value;  // empty: an integer where the text record belongs
  } cases[] = {
      {"a member of the wrong type", RecordFor("{\"unlockedIds\":\"not a list\"}")},
      {"not JSON", "this is not json"},
      {"bad Base64", badBase64},
      {"JSON that is no profile", RecordFor("[1,2]")},
      {"a number where text belongs", ""},
  };
  for (const auto& c : cases) {
    LoadAllFresh(1);
    PlayData::instance()->SetGemBalance(500);
    PlayData::instance()->Save();
    CharacterProfile::instance()->MakeCharacterUnlocked("3");
    CharacterProfile::instance()->Save();
    PetProfile::instance()->MakePetUnlocked("2");
    PetProfile::instance()->Save();
    if (c.value.empty()) {
      store->SetInt("Themes", 5);
    } else {
      store->SetString("Themes", c.value);
    }
    ASSERT_TRUE(store->Flush());

    engine::LogCapture log;
    LoadAllFresh(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Themes\" starts with its defaults")) << c.what;
    EXPECT_EQ(PlayData::instance()->gemBalance(), 500) << c.what;
    EXPECT_TRUE(CharacterProfile::instance()->IsCharacterUnlocked("3")) << c.what;
    EXPECT_TRUE(PetProfile::instance()->IsPetUnlocked("2")) << c.what;
    EXPECT_EQ(Stored("Themes"), RecordFor(ThemeProfile::instance()->ToJson().dump())) << c.what;
    EXPECT_TRUE(ThemeProfile::instance()->IsThemeUnlocked("1")) << c.what;
    EXPECT_EQ(store->GetInt("Data_Version"), 1) << c.what;
    EXPECT_FALSE(log.Contains("Data version is changed.")) << c.what;
  }
}

// A record the game replaces, damaged or unreadable, is kept as it was in a file beside the store.
TEST_F(UserDataBundleTest, ReplacedRecordsAreKeptBesideTheStore) {
  storage_test::TempFolder folder;
  std::string error;
  auto sqlite = engine::SqlitePrefStore::Open(folder.File("prefs.db"), error);
  ASSERT_TRUE(sqlite) << error;
  // Makes the SQLite file the current store for this test, so the loads below no longer touch the
  // fixture's store.
  engine::ScopedPrefStore scope(sqlite);
  LoadAllFresh(1);
  // The data decodes to valid settings and only the check is wrong. If the record were accepted
  // despite that, musicOn would be false; the default true shows that it was refused.
  const std::string damaged =
      "{\"data\":\"" + engine::crypto::Base64Encode("{\"musicOn\":false}") + "\",\"check\":\"0\"}";
  sqlite->SetString("Settings", damaged);
  sqlite->SetString("Weapons", "not json");
  ASSERT_TRUE(sqlite->Flush());

  engine::LogCapture log;
  LoadAllFresh(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "The save record \"Settings\" is damaged (its check does not match its data)"));
  EXPECT_TRUE(GameSettings::instance()->musicOn);
  std::map<std::string, std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    // rfind with position 0 tests for a prefix, which skips the database and whatever else lies in
    // the folder.
    if (name.rfind("damaged-", 0) != 0) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    // "damaged-" has 8 characters, so the search starts behind it and stops at the next hyphen.
    // Whatever follows the key is cut off: damaged-Settings-x is filed under damaged-Settings.
    kept[name.substr(0, name.find('-', 8))] = std::string(std::istreambuf_iterator<char>(in), {});
    EXPECT_TRUE(log.Contains(entry.path().string())) << "the log says where the old value is";
  }
  EXPECT_EQ(kept["damaged-Settings"], damaged);
  EXPECT_EQ(kept["damaged-Weapons"], "not json");
  // The lookups above insert a key that is absent, so this count cannot reveal a missing file;
  // their comparisons do that. It catches a copy kept for a further record.
  EXPECT_EQ(kept.size(), 2u);
}

// Runs `sql` on the store's file through a connection of its own, as another tool would.
void RawSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "") << sql;
  sqlite3_free(message);
  sqlite3_close(db);
}

// The files beside the store whose names start with `prefix`, by key: their contents.
std::map<std::string, std::string> KeptFiles(const std::filesystem::path& folder, const std::string& prefix) {
  std::map<std::string, std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    std::ifstream in(entry.path(), std::ios::binary);
    kept[rest.substr(0, rest.find('-'))] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return kept;
}

class KeptRecordsTest : public UserDataBundleTest {
 protected:
  void SetUp() override {
    UserDataBundleTest::SetUp();
    std::string error;
    sqlite = engine::SqlitePrefStore::Open(path, error);
    ASSERT_TRUE(sqlite) << error;
    scope = std::make_unique<engine::ScopedPrefStore>(sqlite);
  }
  void TearDown() override {
    scope.reset();
    UserDataBundleTest::TearDown();
  }
  // A player with progress in two profiles, as the store holds them now.
  std::map<std::string, std::string> PlayerWithProgress() {
    LoadAllFresh(1);
    PlayData::instance()->SetGemBalance(500);
    PlayData::instance()->currentLevel = 10;
    PlayData::instance()->Save();
    CharacterProfile::instance()->MakeCharacterUnlocked("3");
    CharacterProfile::instance()->Save();
    std::map<std::string, std::string> records;
    for (const char* key : kProfileKeys) records[key] = *sqlite->GetString(key);
    return records;
  }

  storage_test::TempFolder folder;
  const std::string path = folder.File("prefs.db");
  std::shared_ptr<engine::SqlitePrefStore> sqlite;
  std::unique_ptr<engine::ScopedPrefStore> scope;
};

// A version change with an unreadable record still starts every profile afresh, but first each
// record is copied, as the old build left it, beside the store: a later build can never destroy
// the player's progress for good.
TEST_F(KeptRecordsTest, AVersionChangeKeepsEveryOldRecordBeforeReplacingAny) {
  const struct {
    const char* stored;  // the SQL value of "Data_Version"; nullptr: no such row
    const char* name;    // as the kept files name the old version
  } versions[] = {{"0", "0"},   {"2", "2"},     {"-1", "-1"},  {"'text'", "0"},
                  {"1.0", "0"}, {"x'01'", "0"}, {"NULL", "0"}, {nullptr, "0"}};
  for (const auto& v : versions) {
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      if (entry.path().extension() == ".txt") std::filesystem::remove(entry.path());
    std::map<std::string, std::string> before = PlayerWithProgress();
    before["Settings"] = "this is not json";
    RawSql(path, "UPDATE prefs SET value='this is not json' WHERE key='Settings'");
    RawSql(path, v.stored ? "UPDATE prefs SET value=" + std::string(v.stored) + " WHERE key='Data_Version'"
                          : std::string("DELETE FROM prefs WHERE key='Data_Version'"));

    engine::LogCapture log;
    LoadAllFresh(1);
    const std::string what = v.stored ? v.stored : "no version";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Settings")) << what;
    EXPECT_EQ(PlayData::instance()->gemBalance(), 1) << what << ": a version change still starts afresh";
    EXPECT_EQ(sqlite->GetInt("Data_Version"), 1) << what;
    EXPECT_EQ(KeptFiles(folder.path(), "version-" + std::string(v.name) + "-"), before) << what;
    EXPECT_TRUE(log.Contains(folder.path().string())) << what << ": the log says where the old records are";
  }
}

// A profile that another tool left as a BLOB, a REAL or a NULL is a damaged record: logged with
// its key, kept as it was, and reset; the other profiles keep the player's progress.
TEST_F(KeptRecordsTest, AProfileOfTheWrongStorageClassIsKeptAndReset) {
  const struct {
    const char* kind;
    const char* sql;  // the new value, over the record's own text `value`
    bool sameBytes;   // whether the kept file holds the record's text as it was
  } kinds[] = {{"BLOB", "CAST(value AS BLOB)", true}, {"REAL", "10.5", false}, {"NULL", "NULL", false}};
  for (const char* key : {"PlayData", "Characters", "Pets"}) {
    for (const auto& k : kinds) {
      for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (entry.path().extension() == ".txt") std::filesystem::remove(entry.path());
      std::map<std::string, std::string> before = PlayerWithProgress();
      RawSql(path, "UPDATE prefs SET value=" + std::string(k.sql) + " WHERE key='" + key + "'");

      engine::LogCapture log;
      LoadAllFresh(1);
      const std::string what = std::string(key) + " as " + k.kind;
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"" + std::string(key) + "\" is stored as " + k.kind)) << what;
      std::map<std::string, std::string> kept = KeptFiles(folder.path(), "damaged-");
      ASSERT_EQ(kept.size(), 1u) << what;
      EXPECT_EQ(kept.begin()->first, key) << what;
      if (k.sameBytes) {
        EXPECT_EQ(kept.begin()->second, before[key]) << what;
      } else if (std::string(k.kind) == "REAL") {
        EXPECT_EQ(kept.begin()->second, "10.5") << what;
      }
      EXPECT_EQ(sqlite->GetString(key).has_value(), true) << what << ": reset and saved as text";
      EXPECT_EQ(PlayData::instance()->gemBalance(), std::string(key) == "PlayData" ? 1 : 500) << what;
      EXPECT_EQ(CharacterProfile::instance()->IsCharacterUnlocked("3"), std::string(key) != "Characters") << what;
    }
  }
}

// A record nested far deeper than any profile, with a valid check or as the stored text itself,
// is an unreadable record: kept and reset, never a crash of every start.
TEST_F(KeptRecordsTest, ADeeplyNestedRecordIsKeptAndResetNotACrash) {
  const std::string deepProfile = "{\"currentLevel\":" + std::string(90000, '[') + std::string(90000, ']') + "}";
  const std::string deepRecords[] = {RecordFor(deepProfile), std::string(90000, '{'), std::string(20000, '[') + "1"};
  for (const std::string& deep : deepRecords) {
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      if (entry.path().extension() == ".txt") std::filesystem::remove(entry.path());
    PlayerWithProgress();
    sqlite->SetString("PlayData", deep);
    ASSERT_TRUE(sqlite->Flush());

    engine::LogCapture log;
    LoadAllFresh(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nested deeper than")) << deep.substr(0, 20);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"PlayData\" starts with its defaults")) << deep.substr(0, 20);
    EXPECT_EQ(KeptFiles(folder.path(), "damaged-")["PlayData"], deep);
    EXPECT_EQ(PlayData::instance()->currentLevel, 1);
    EXPECT_TRUE(CharacterProfile::instance()->IsCharacterUnlocked("3"));
  }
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
  // The component does its work while being added, which is why the results can be checked on the
  // next line.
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
  // Without a config the loader must still leave a usable tuning behind: it warns and puts a
  // Gameplay with a base rate of 3 in place of the second one.
  engine.CreateObject("Loader3")->AddComponent<UserDataLoader>();
  ASSERT_NE(Gameplay::current(), nullptr);
  EXPECT_EQ(Gameplay::current()->baseBulletsPerSecond(), 3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no tuning asset"));
  // The chosen tuning is static state, so it is cleared here to keep it from reaching later tests.
  Gameplay::Choose(nullptr);
}

// Ids a save holds that the tables lack are said once each at load; the game still plays them as
// the table's first record.
TEST_F(UserDataBundleTest, ProfileIdsMissingFromTheTablesAreWarnedAtLoad) {
  engine::Engine engine;
  auto character = [](const char* id) {
    CharacterDefinition d;
    d.id = id;
    return d;
  };
  // Both tables have to exist before the loader is added, because the ids are compared during its
  // load.
  engine.CreateObject("c")->AddComponent<CharacterDatabase>(
      std::vector<CharacterDefinition>{character("1"), character("2")});
  PetDefinition pet;
  pet.id = "1";
  engine.CreateObject("p")->AddComponent<PetDatabase>(std::vector<PetDefinition>{pet});
  // "9" is both active and unlocked but may be reported only once, "7" is merely unlocked, and "1"
  // is in the table. That makes two warnings for this record.
  store->SetString("Characters", RecordFor(R"({"activeCharacterId":"9","unlockedIds":["1","7","9"]})"));
  ASSERT_TRUE(store->Flush());

  engine::LogCapture log;
  engine.CreateObject("Loader")->AddComponent<UserDataLoader>();
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Warning, "\"Characters\" holds the id \"9\", which the character table lacks"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Characters\" holds the id \"7\""));
  EXPECT_FALSE(log.Contains("\"Pets\" holds")) << "pet 1 is in its table";
  EXPECT_FALSE(log.Contains("\"Themes\" holds")) << "no theme table, nothing to compare";
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4) << "two ids, once each, and the missing tuning and gem assets";
  Gameplay::Choose(nullptr);
}

// The same two runs on the real SQLite file, read with the sqlite3 tool.
TEST_F(UserDataBundleTest, TwoRunsOnAnSqliteFile) {
  storage_test::TempFolder folder;
  const std::string path = folder.File("prefs.db");
  // The store is opened and released inside each run, so the second one starts from what is on
  // disk. ASSERT_TRUE leaves only the lambda, so after a failed open the test itself carries on.
  auto run = [&] {
    std::string error;
    auto sqlite = engine::SqlitePrefStore::Open(path, error);
    ASSERT_TRUE(sqlite) << error;
    engine::ScopedPrefStore scope(sqlite);
    LoadAllFresh(1);
  };
  // Raw bytes are a stricter measure than rows: a write that stores equal values can still alter
  // the file.
  auto fileBytes = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  run();
  const std::string afterFirst = fileBytes();
  run();
  EXPECT_EQ(fileBytes(), afterFirst) << "the second run writes nothing";

  // Placed after the byte comparison so that this part of the test also runs on machines without
  // the tool.
  if (!storage_test::HaveSqliteTool()) GTEST_SKIP() << "sqlite3 command-line tool not installed";
  std::string out =
      storage_test::RunCommand("sqlite3 '" + path + "' \"select key, typeof(value) from prefs order by key\"");
  // Sorting by key makes the output predictable. The list also proves that no "Ads" row exists and
  // that the version is stored as an integer, unlike the text records.
  EXPECT_EQ(out,
            "Characters|text\nData_Version|integer\nIncome|text\nPets|text\nPlayData|text\nSettings|text\n"
            "Themes|text\nWeapons|text\n");
  EXPECT_EQ(storage_test::RunCommand("sqlite3 '" + path + "' \"select value from prefs where key='Data_Version'\""),
            "1\n");
}

}  // namespace
