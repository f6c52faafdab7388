// What every designer-data loader does with a file it cannot use as it stands: one line in the
// log naming the file and the value, and the defaults; never a crash.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Collectable/Gem/GemSettings.h"
#include "Database/DatabaseLoader.h"
#include "Database/Gameplay.h"
#include "Localization/LanguageSource.h"
#include "Pet/PetTuning.h"
#include "PowerUp/PowerUpSettings.h"
#include "Screens/UiStyle.h"
#include "Theme/ThemeLook.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

namespace {

// A file whose first member is nested 100,000 levels deep (about 200 KB): every loader refuses
// it as a bad file before the parse could run off the end of the stack.
TEST(DesignerFilesTest, AValueNestedFarTooDeeplyIsABadFileNotACrash) {
  const std::string deep = "{\"first\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  const struct {
    const char* loader;
    std::function<void()> load;
  } loaders[] = {
      {"tuning", [&] { Gameplay::FromJsonText(deep, "deep.json"); }},
      {"gems", [&] { EXPECT_FALSE(GemSettings::FromJsonText(deep, "deep.json").gems.empty()); }},
      {"pets", [&] { EXPECT_TRUE(DatabaseLoader::ParsePets(deep, "deep.json").empty()); }},
      {"characters", [&] { EXPECT_TRUE(DatabaseLoader::ParseCharacters(deep, "deep.json").empty()); }},
      {"themes", [&] { EXPECT_TRUE(DatabaseLoader::ParseThemes(deep, "deep.json").empty()); }},
      {"theme looks", [&] { EXPECT_TRUE(ThemeLook::ParseLooks(deep, "deep.json").empty()); }},
      {"ui style", [&] { UiStyle::FromJsonText(deep, "deep.json"); }},
      {"power-ups", [&] { PowerUpSettings::FromJsonText(deep, "deep.json"); }},
      {"pet tuning", [&] { EXPECT_TRUE(PetTuning::FromJsonText(deep, "deep.json").abilities.empty()); }},
      {"sprites",
       [&] {
         EXPECT_EQ(engine::SpriteLibrary::LoadJson(deep), 0);
         engine::SpriteLibrary::Clear();
       }},
      {"languages",
       [&] {
         engine::Engine engine;
         EXPECT_TRUE(LanguageSource::LoadSourcesFromText(*engine.CreateObject("Languages"), deep, "deep.json").empty());
       }},
  };
  for (const auto& l : loaders) {
    engine::LogCapture log;
    l.load();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nested deeper than")) << l.loader;
  }
}

// A value of the wrong kind where an object belongs is dropped with a line of its own, naming it.
TEST(DesignerFilesTest, EveryValueOfTheWrongKindGetsItsLine) {
  const struct {
    const char* what;
    std::function<void()> load;
    const char* names;
  } cases[] = {
      {"a pet as text", [] { PetTuning::FromJsonText(R"({"pets":{"pet_1":"fast"}})", "pet_abilities.json"); },
       "pet_abilities.json: pets.pet_1 is not an object"},
      {"a pet as a number", [] { PetTuning::FromJsonText(R"({"pets":{"pet_2":5}})", "pet_abilities.json"); },
       "pets.pet_2 is not an object"},
      {"a pet as a list", [] { PetTuning::FromJsonText(R"({"pets":{"pet_3":[1,2]}})", "pet_abilities.json"); },
       "pets.pet_3 is not an object"},
      {"the enemy body as text", [] { ThemeLook::ParseLooks(R"({"enemyBody":"round","themes":{}})", "looks.json"); },
       "looks.json: enemyBody is not an object"},
      {"the enemy body as a list", [] { ThemeLook::ParseLooks(R"({"enemyBody":[1],"themes":{}})", "looks.json"); },
       "enemyBody is not an object"},
      {"a skin's part as a number",
       [] { ThemeLook::ParseLooks(R"({"themes":{"t":{"skins":[{"parts":[{"shape":"circle"},7]}]}}})", "looks.json"); },
       "themes.t.skins[0].parts[1] is not an object"},
      {"a skin's part as text",
       [] { ThemeLook::ParseLooks(R"({"themes":{"t":{"skins":[{"parts":["circle"]}]}}})", "looks.json"); },
       "themes.t.skins[0].parts[0] is not an object"},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    c.load();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.names)) << c.what;
  }
}

}  // namespace
