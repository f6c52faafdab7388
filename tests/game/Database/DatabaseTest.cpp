/*
 * Tests the character, pet and theme tables at three levels: lookups on tables built in memory,
 * the parsers of DatabaseLoader on inline JSON, and the asset files loaded through the whole path.
 * Log captures run alongside, because bad data is reported by level and count while loading
 * carries on. The databases are components of an engine and are also reached through static
 * instances, so each test that uses them first creates its own engine.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Database/CharacterDatabase.h"
#include "Database/DatabaseLoader.h"
#include "Database/PetDatabase.h"
#include "Database/ThemeDatabase.h"
#include "Tools/ResourceLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

std::vector<std::string> Ids(const std::vector<PetDefinition>& pets) {
  std::vector<std::string> out;
  for (auto& p : pets) out.push_back(p.id);
  return out;
}

CharacterDefinition Character(std::string id, std::string name = "") {
  CharacterDefinition d;
  d.id = std::move(id);
  d.name = std::move(name);
  return d;
}

PetDefinition Pet(std::string id, std::string name = "") {
  PetDefinition d;
  d.id = std::move(id);
  d.name = std::move(name);
  return d;
}

TEST(DatabaseTest, LookupByIdFallsBackToTheFirstRecord) {
  engine::Engine engine;
  auto* db = engine.CreateObject("c")->AddComponent<CharacterDatabase>(std::vector<CharacterDefinition>{
      Character("1", "one"), Character("2", "two"), Character("3", "three"), Character("A", "upper")});
  EXPECT_EQ(db->GetCharacterDataForId("3").name, "three");
  // Ids must match exactly as text: "a" is not "A", and "03" or "3 " is not "3". A miss gives the
  // first record, not an error.
  for (const char* missing : {"7", "", "a", "03", "3 "})
    EXPECT_EQ(db->GetCharacterDataForId(missing).name, "one") << missing;
  // Records are values: changing a copy leaves the table alone.
  CharacterDefinition copy = db->GetCharacterDataForId("2");
  copy.name = "changed";
  EXPECT_EQ(db->GetCharacterDataForId("2").name, "two");
}

TEST(DatabaseTest, PetTableIsSortedByIdAsTextAndStable) {
  engine::Engine engine;
  auto* db = engine.CreateObject("p")->AddComponent<PetDatabase>(
      std::vector<PetDefinition>{Pet("3"), Pet("1", "first one"), Pet("10"), Pet("2"), Pet("1", "second one")});
  // Text order puts "10" before "2". The two records with id "1" keep their given order, so a
  // lookup finds "first one".
  EXPECT_EQ(Ids(db->GetAllPets()), (std::vector<std::string>{"1", "1", "10", "2", "3"}));
  EXPECT_EQ(db->GetAllPets()[1].name, "second one");
  EXPECT_EQ(db->GetPetDefinitionById("1").name, "first one");
  // The fallback is the first record after sorting, not Pet("3"), which was passed in first.
  EXPECT_EQ(db->GetPetDefinitionById("99").name, "first one");
}

TEST(DatabaseTest, EmptyTablesWarnAtCreationAndLookupsDoNotReadOutOfRange) {
  engine::Engine engine;
  // The capture must exist before the components are added, since the warnings are logged at
  // creation. They go out at Info level despite their wording.
  engine::LogCapture log;
  auto* c = engine.CreateObject("c")->AddComponent<CharacterDatabase>();
  auto* p = engine.CreateObject("p")->AddComponent<PetDatabase>();
  auto* t = engine.CreateObject("t")->AddComponent<ThemeDatabase>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "<color=red>WARNING: 角色数据库没有任何角色数据!</color>"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "<color=red>WARNING: 宠物数据库没有任何数据!</color>"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "<color=red>WARNING: 主题数据库没有任何主题数据!</color>"));
  // Clearing here leaves the creation messages out, so the three errors counted below come from
  // the three lookups, one each.
  log.Clear();
  EXPECT_TRUE(c->GetCharacterDataForId("1").id.empty());
  EXPECT_TRUE(p->GetPetDefinitionById("1").id.empty());
  EXPECT_TRUE(t->GetThemeDataForId("").id.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

// A repeated id is dead data (lookups find the first) and an unknown statistic never unlocks by
// play: both are said at load, and the records still load as written.
TEST(DatabaseTest, RepeatedIdsAndUnknownUnlockStatisticsAreWarnedAtLoad) {
  engine::LogCapture log;
  auto themes = DatabaseLoader::ParseThemes(R"([
      {"id": "1", "unlockStats": "gamePlayed"},
      {"id": "2", "unlockStats": "gamesPlayed", "unlockValue": 3},
      {"id": "1", "unlockStats": ""}])",
                                            "themes.json");
  ASSERT_EQ(themes.size(), 3u);
  // One warning is for the repeated id and one for the unknown statistic. The empty statistic of
  // the third record adds none.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "themes.json: themes[2] repeats the id \"1\""));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unlock statistic \"gamesPlayed\", which does not exist"));
}

TEST(DatabaseTest, ParsersSkipBadRecordsAndKeepDefaultsForBadFields) {
  engine::LogCapture log;
  // The switch is global, so it is turned on again at the end of the test. The capture still
  // receives the messages.
  engine::Log::SetStderrEnabled(false);
  auto chars = DatabaseLoader::ParseCharacters(R"({"characters": [
      {"id": "1", "name": "a", "unlockStats": "gamePlayed", "unlockValue": 4, "bulletPadding": 0.5},
      {"name": "no id"},
      {"id": 2},
      "not a record",
      {"id": "3", "unlockValue": "lots", "name": 7},
      {"id": "4", "unlockValue": 3000000000}
    ]})",
                                               "characters.json");
  // Six entries go in and three are dropped: one without an id, one whose id is a number and one
  // that is not an object. A bad field elsewhere costs just that field, so "3" and "4" stay.
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(chars[0].unlockValue, 4);
  EXPECT_FLOAT_EQ(chars[0].bulletPadding, 0.5f);
  EXPECT_EQ(chars[1].id, "3");
  EXPECT_EQ(chars[1].unlockValue, 0);
  EXPECT_EQ(chars[1].name, "");
  EXPECT_EQ(chars[2].unlockValue, 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3) << "the three skipped records";
  // Record "3" has two fields of the wrong type. Record "4" has a value above 2147483647, the
  // largest 32-bit int, which is refused and not wrapped, leaving 0.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3) << "the three bad fields";

  log.Clear();
  // A bare array is accepted here, while the characters above were wrapped in an object under
  // their own key.
  auto pets = DatabaseLoader::ParsePets(
      R"([{"id": "1", "abilityType": "BlackHole", "ability1maxLevel": 0, "ability2maxLevel": 4},
          {"id": "2", "abilityType": 9}])",
      "pets.json");
  ASSERT_EQ(pets.size(), 2u);
  EXPECT_EQ(pets[0].abilityType, PetAbilityType::BlackHole);
  // A maximum level below 1 is raised to 1 with a warning. An unknown ability kind is instead an
  // error and keeps the default kind.
  EXPECT_EQ(pets[0].ability1maxLevel, 1);
  EXPECT_EQ(pets[0].ability2maxLevel, 4);
  EXPECT_EQ(pets[1].abilityType, PetAbilityType::ShootingAddition);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "the level raised to 1";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "the unknown ability kind";

  log.Clear();
  // Empty text, broken JSON, a root that is a plain number, and objects without a themes array
  // each give an empty table and one error, hence five.
  for (const char* text : {"", "{", "42", R"({"pets": 3})", R"({"other": []})"})
    EXPECT_TRUE(DatabaseLoader::ParseThemes(text, "themes.json").empty()) << text;
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 5);
  engine::Log::SetStderrEnabled(true);
}

TEST(DatabaseTest, DerivedAbilityDeltas) {
  PetDefinition d;
  d.abilityStartValue1 = 10;
  d.abilityEndValue1 = 50;
  d.ability1maxLevel = 20;
  d.abilityStartValue2 = 2;
  d.abilityEndValue2 = 1;
  d.ability2maxLevel = 4;
  // The delta is the change per level: (50 - 10) / 20 = 2. A falling ability gives a negative one:
  // (1 - 2) / 4 = -0.25.
  EXPECT_FLOAT_EQ(d.abilityDelta1(), 2.0f);
  EXPECT_FLOAT_EQ(d.abilityDelta2(), -0.25f);
}

// The shipped designer data: loads at start and holds a playable set.
class ShippedTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The asset root is shared by the whole process, so it is saved here and put back in TearDown;
    // otherwise later tests would read from the wrong place.
    previousRoot = ResourceLoader::AssetRoot();
    ResourceLoader::SetAssetRoot(SPLITFIRE_ASSET_DIR);
  }
  void TearDown() override { ResourceLoader::SetAssetRoot(previousRoot); }
  std::string previousRoot;
};

TEST_F(ShippedTablesTest, LoadAtStartAndSurviveSceneLoads) {
  engine::Engine engine;
  engine::LogCapture log;
  // The scene's builder loads the tables, so every load of the scene runs the loader again.
  engine.RegisterScene(0, "game", [](engine::Engine&) { DatabaseLoader::LoadDefinitionTables(); });
  engine.LoadSceneImmediate(0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
  CharacterDatabase* characters = CharacterDatabase::instance();
  PetDatabase* pets = PetDatabase::instance();
  ThemeDatabase* themes = ThemeDatabase::instance();
  ASSERT_TRUE(characters && pets && themes);

  engine.LoadScene(0);
  // LoadScene gets frames to run in before the checks, unlike the immediate load above.
  engine.RunFrames(2, 0.016f);
  // The same pointers mean that the first tables outlived the reload and were not replaced by the
  // second run of the loader. Three root objects, one per table, show that no duplicates were left
  // behind.
  EXPECT_EQ(CharacterDatabase::instance(), characters);
  EXPECT_EQ(PetDatabase::instance(), pets);
  EXPECT_EQ(ThemeDatabase::instance(), themes);
  EXPECT_EQ(engine.RootObjects().size(), 3u);
}

TEST_F(ShippedTablesTest, PlayableSet) {
  engine::Engine engine;
  DatabaseLoader::LoadDefinitionTables();
  // The accepted names are written out here, so a misspelt statistic in the asset files fails the
  // test with the id of its record.
  const std::set<std::string> stats{
      "gamePlayed",       "highScore",       "fireRate",    "firePower",       "gemLevel",
      "enemyKilledTotal", "consecutiveDays", "passedLevel", "bossKilledTotal", "powerupsCollectedTotal",
      "videoAdsTotal"};
  auto& characters = CharacterDatabase::instance()->GetAllCharacters();
  EXPECT_GE(characters.size(), 12u);
  EXPECT_EQ(characters.front().id, "1");
  // A missing "12" would fall back to the first record, so comparing the returned id proves that
  // the record exists.
  EXPECT_EQ(CharacterDatabase::instance()->GetCharacterDataForId("12").id, "12");
  for (auto& c : characters) {
    EXPECT_TRUE(stats.count(c.unlockStats)) << c.id;
    EXPECT_GE(c.unlockValue, 0) << c.id;
    EXPECT_FALSE(c.template_.empty()) << c.id;
  }

  auto& pets = PetDatabase::instance()->GetAllPets();
  // The order is that of text: a pet "10" would come between "1" and "2".
  EXPECT_EQ(Ids(pets), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  std::set<PetAbilityType> kinds;
  for (auto& p : pets) {
    kinds.insert(p.abilityType);
    EXPECT_TRUE(stats.count(p.unlockStats)) << p.id;
    EXPECT_GE(p.ability1maxLevel, 1);
    EXPECT_GE(p.ability2maxLevel, 1);
  }
  // With six pets, six distinct kinds mean that no two share an ability.
  EXPECT_EQ(kinds.size(), 6u);

  auto& themes = ThemeDatabase::instance()->GetAllThemes();
  EXPECT_GE(themes.size(), 5u);
  EXPECT_EQ(themes.front().id, "1");
  for (auto& t : themes) EXPECT_TRUE(stats.count(t.unlockStats)) << t.id;
}

TEST_F(ShippedTablesTest, MissingFilesGiveEmptyTablesWithAnError) {
  engine::Engine engine;
  engine::LogCapture log;
  engine::Log::SetStderrEnabled(false);
  // TearDown also undoes this change of root.
  ResourceLoader::SetAssetRoot("/nonexistent-splitfire-assets");
  DatabaseLoader::LoadDefinitionTables();
  engine::Log::SetStderrEnabled(true);
  // The database object still exists without its file, so the instance can be used and its table
  // is merely empty.
  EXPECT_TRUE(CharacterDatabase::instance()->GetAllCharacters().empty());
  // One error for each of the three files; the warnings about empty tables are Info messages and
  // do not count.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains("characters.json"));
}

}  // namespace
