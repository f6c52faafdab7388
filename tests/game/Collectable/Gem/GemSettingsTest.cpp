#include <gtest/gtest.h>

#include "Collectable/Gem/GemSettings.h"
#include "Common/ColorTools.h"
#include "Tools/ResourceLoader.h"
#include "engine/core/Log.h"

namespace {

std::vector<int> Values(const GemSettings& s) {
  std::vector<int> v;
  for (const GemInfo& g : s.GetGemInfos()) v.push_back(g.value);
  return v;
}

TEST(GemSettingsTest, TheDefaultTableHasItsEightDenominationsColoursAndMaterials) {
  GemSettings s;
  const struct {
    int value;
    const char* hex;
  } rows[] = {{1, "#FF3434"},  {2, "#F356CF"},   {5, "#FFA541"},   {10, "#FFE151"},
              {50, "#38D341"}, {100, "#0EC4A3"}, {250, "#08B1FF"}, {1000, "#E2E2EA"}};
  ASSERT_EQ(s.gems.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(s.gems[i].value, rows[i].value);
    EXPECT_EQ(s.gems[i].color, ColorTools::GetColorFromHex(rows[i].hex)) << rows[i].value;
    ASSERT_NE(s.gems[i].material, nullptr);
    EXPECT_EQ(s.gems[i].material->color(), s.gems[i].color) << "the gem is drawn in its table colour";
    EXPECT_EQ(s.GetColorForValue(rows[i].value), s.gems[i].color);
  }
  // A value that is not in the table gets white.
  EXPECT_EQ(s.GetColorForValue(3), engine::Color(1, 1, 1, 1));
}

TEST(GemSettingsTest, TheShippedTableIsTheDefaultOne) {
  engine::LogCapture log;
  ResourceLoader::SetAssetRoot(SPLITFIRE_ASSET_DIR);
  auto shipped = GemSettings::LoadAsset();
  EXPECT_EQ(Values(*shipped), Values(GemSettings()));
  for (size_t i = 0; i < shipped->gems.size(); ++i) EXPECT_EQ(shipped->gems[i].color, GemSettings().gems[i].color);
  // A missing or faulty file also yields the default table, but with a log entry. The silent log
  // is what shows that the shipped file was really read.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
}

TEST(GemSettingsTest, BadDesignerDataKeepsWhatIsUsableAndNeverLeavesTheTableEmpty) {
  // Only quiets the console during the expected complaints; the captures below still receive them.
  // It is switched on again at the end.
  engine::Log::SetStderrEnabled(false);
  const struct {
    const char* text;
    std::vector<int> values;
    const char* logged;
  } cases[] = {
      {R"({"gems": [{"value": 5, "color": "#00FF00"}, {"value": 1}]})", {1, 5}, "ascending"},
      {R"({"gems": [{"value": 0}, {"value": "2"}, {"value": 3, "color": "#XYZ123"}, {"value": 7}]})", {7}, "left out"},
      {R"({"gems": []})", Values(GemSettings()), "empty"},
      {R"({"gems": [{"value": -4}]})", Values(GemSettings()), "empty"},
      {R"({"gemz": 1})", Values(GemSettings()), "no \"gems\""},
      {"{not json", Values(GemSettings()), "not valid JSON"},
  };
  // The first case is sorted to 1, 5. In the second, the zero, the value given as a string and the
  // unreadable colour are dropped one by one, while 7 stays: a missing colour is no reason to drop
  // an entry, a bad one is.
  for (const auto& c : cases) {
    engine::LogCapture log;
    GemSettings s = GemSettings::FromJsonText(c.text, "gems-test");
    EXPECT_EQ(Values(s), c.values) << c.text;
    // Either level will do, so a case fixes the wording of the message and not its severity.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged) || log.Contains(engine::LogLevel::Warning, c.logged))
        << c.text;
    // Kept and default entries alike must have a material, even where the text gave no colour.
    for (const GemInfo& g : s.gems) EXPECT_NE(g.material, nullptr);
  }
  engine::LogCapture log;
  auto missing = GemSettings::LoadFromFile("/nonexistent/gems.json");
  EXPECT_EQ(Values(*missing), Values(GemSettings()));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not found"));
  engine::Log::SetStderrEnabled(true);
}

}  // namespace

#include "Game/UserDataLoader.h"
#include "support/LevelTestWorld.h"

namespace {

TEST(GemSettingsTest, TheDataLoaderMakesTheScenesGemTableCurrent) {
  LevelTestWorld w;
  auto table = std::make_shared<GemSettings>(GemSettings::FromJsonText(R"({"gems": [{"value": 3}]})", "test"));
  w.engine.CreateObject("Loader")->AddComponent<UserDataLoader>(
      UserDataLoader::Config{1, std::make_shared<Gameplay>(), table});
  // Compares addresses: the loader makes the very table it was given current, not a copy of it.
  EXPECT_EQ(GemSettings::current(), table.get());
  engine::LogCapture log;
  w.engine.CreateObject("Loader2")->AddComponent<UserDataLoader>(
      UserDataLoader::Config{1, std::make_shared<Gameplay>(), nullptr});
  // Without a table the loader does not keep the previous one with its single gem; the default
  // eight take its place, with a warning.
  ASSERT_NE(GemSettings::current(), nullptr);
  EXPECT_EQ(GemSettings::current()->gems.size(), 8u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no gem table"));
  // The choice is held by the class, so it is cleared here to keep this test's table out of later
  // ones.
  GemSettings::Choose(nullptr);
}

}  // namespace
