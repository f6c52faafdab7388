#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Database/DatabaseLoader.h"
#include "Database/ThemeDatabase.h"
#include "Enemy/EnemyDieVFX.h"
#include "Enemy/HitEnemyVFX.h"
#include "Scenes/ThemeTemplates.h"
#include "Theme/Theme.h"
#include "Theme/ThemeController.h"
#include "Theme/ThemeLook.h"
#include "Tools/ResourceLoader.h"
#include "support/LevelTestWorld.h"

namespace {

using engine::Color;

// Compares channel by channel with a small tolerance, because blended colours carry rounding
// errors.
void ExpectColor(const Color& got, const Color& want, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, 1e-4) << what;
  EXPECT_NEAR(got.g, want.g, 1e-4) << what;
  EXPECT_NEAR(got.b, want.b, 1e-4) << what;
  EXPECT_NEAR(got.a, want.a, 1e-4) << what;
}

Theme* MakeTheme(LevelTestWorld& w, std::vector<Color> colors) {
  engine::GameObject* go = w.engine.CreateObject("theme");
  // The object is inactive while the component is added, so the colours are in place before
  // activation, when the theme can become current.
  go->SetActive(false);
  auto* theme = go->AddComponent<Theme>();
  theme->SetEnemyColors(std::move(colors));
  go->SetActive(true);
  return theme;
}

TEST(ThemeColorTest, TheDefaultRampByValue) {
  LevelTestWorld w;
  engine::GameObject* go = w.engine.CreateObject("theme");
  Theme* theme = go->AddComponent<Theme>();
  const Color red(1, 0, 0, 1), magenta(1, 0, 1, 1), yellow(1, 0.9215686f, 0.01568628f, 1), blue(0, 0, 1, 1),
      green(0, 1, 0, 1);
  struct Case {
    float value;
    Color color;
  };
  // The five default colours sit 250 apart between 0 and 1000, and values outside that range take
  // the end colour. A value between two of them is blended: 875 lies halfway from magenta at 750
  // to red at 1000.
  const std::vector<Case> table = {
      {2000, red},
      {1000, red},
      {750, magenta},
      {500, yellow},
      {250, blue},
      {0, green},
      {-40, green},
      {875, Color::Lerp(magenta, red, 0.5f)},
      {625, Color::Lerp(yellow, magenta, 0.5f)},
      {125, Color::Lerp(green, blue, 0.5f)},
  };
  for (const Case& c : table) ExpectColor(theme->GetEnemyColorForValue(c.value), c.color, std::to_string(c.value));
}

TEST(ThemeColorTest, ShortRampsAndAnEmptyOne) {
  LevelTestWorld w;
  const Color a(0.2f, 0.4f, 0.6f, 1), b(1, 1, 0, 0.5f);
  Theme* two = MakeTheme(w, {a, b});
  // The list runs from the top down, so the first colour belongs to the highest value and the last
  // to zero.
  ExpectColor(two->GetEnemyColorForValue(0), b, "0");
  ExpectColor(two->GetEnemyColorForValue(1000), a, "top");
  ExpectColor(two->GetEnemyColorForValue(500), Color::Lerp(b, a, 0.5f), "half");
  // Switched off so that the next theme can become current.
  two->gameObject()->SetActive(false);

  engine::LogCapture log;
  // A single colour is logged as an error but still used for every value, as there is nothing to
  // blend with. The empty list further down gives white.
  Theme* one = MakeTheme(w, {a});
  EXPECT_EQ(Theme::current(), one);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Enemy colors < 2!"));
  for (float v : {0.0f, 500.0f, 5000.0f}) ExpectColor(one->GetEnemyColorForValue(v), a, "one colour");
  one->gameObject()->SetActive(false);

  Theme* none = MakeTheme(w, {});
  ExpectColor(none->GetEnemyColorForValue(300), Color::White(), "no colours");
}

TEST(ThemeColorTest, OneThemeIsCurrentAndItRebuildsTheEffectPools) {
  LevelTestWorld w;
  Theme* first = MakeTheme(w, {Color::White(), Color::Black()});
  SimpleObjectPool* hitPool = HitEnemyVFX::Pool();
  SimpleObjectPool* diePool = EnemyDieVFX::Pool();
  EXPECT_NE(hitPool, nullptr);
  Theme* second = MakeTheme(w, {Color::White(), Color::Black()});
  // The second theme turned active while the first was current, so it neither takes over nor
  // touches the effect pools.
  EXPECT_EQ(Theme::current(), first);
  EXPECT_EQ(HitEnemyVFX::Pool(), hitPool);
  first->gameObject()->SetActive(false);
  EXPECT_EQ(Theme::current(), nullptr);
  // Nobody steps in when the current theme goes away. The waiting theme has to be switched off and
  // on again to claim the place, and doing so replaces the pools.
  second->gameObject()->SetActive(false);
  second->gameObject()->SetActive(true);
  EXPECT_EQ(Theme::current(), second);
  EXPECT_NE(EnemyDieVFX::Pool(), diePool);
}

// Provides themes "1" to "3" with registered templates, and "4", whose template name is never
// registered, for the failure case. The world is a member, so it is ready when the constructor
// body fills the database and adds the controller.
class ThemeControllerTest : public ::testing::Test {
 protected:
  ThemeControllerTest() {
    ResourceLoader::SetAssetRoot(SPLITFIRE_ASSET_DIR);
    std::vector<ThemeDefinition> defs;
    for (const char* id : {"1", "2", "3"}) {
      ThemeDefinition d;
      d.id = id;
      d.template_ = std::string("ctl_theme_") + id;
      defs.push_back(d);
      ResourceLoader::RegisterTemplate(d.template_, ThemeTemplates::Theme(ThemeLook::Default(d.template_)));
    }
    ThemeDefinition broken;
    broken.id = "4";
    broken.template_ = "ctl_theme_missing";
    defs.push_back(broken);
    world.engine.CreateObject("ThemeDatabase")->AddComponent<ThemeDatabase>(defs);
    controller = world.engine.CreateObject("ThemeController")->AddComponent<ThemeController>();
  }
  LevelTestWorld world;
  ThemeController* controller = nullptr;
};

TEST_F(ThemeControllerTest, TheSameActiveThemeIsLoadedOnce) {
  ThemeProfile::instance()->randomEnabled = false;
  controller->Reload();
  engine::GameObject* loaded = controller->themeLoaded();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name(), "ctl_theme_1");
  EXPECT_EQ(world.session.loadedThemeId, "1");
  EXPECT_EQ(Theme::current(), loaded->GetComponent<Theme>());
  EXPECT_EQ(loaded->transform().parent(), &controller->transform());
  // A second reload with the same active theme must keep the very same object and not build a
  // copy.
  controller->Reload();
  EXPECT_EQ(controller->themeLoaded(), loaded);
}

TEST_F(ThemeControllerTest, ANewActiveThemeReplacesTheOldOneAtOnce) {
  ThemeProfile* profile = ThemeProfile::instance();
  profile->randomEnabled = false;
  controller->Reload();
  // A reference that turns empty once its object is destroyed, so the end of the old theme can be
  // checked without touching freed memory.
  engine::Ref<engine::GameObject> old(controller->themeLoaded());
  profile->MakeThemeUnlocked("2");
  profile->activeThemeId = "2";
  controller->Reload();
  ASSERT_NE(controller->themeLoaded(), old.Get());
  // A theme cannot become current while another one is, so the old theme must have given up its
  // place before the new one turned active. Its object is only gone after the next frame.
  EXPECT_EQ(Theme::current(), controller->themeLoaded()->GetComponent<Theme>());
  EXPECT_EQ(world.session.loadedThemeId, "2");
  world.Frames(1);
  EXPECT_FALSE(old);
}

TEST_F(ThemeControllerTest, RandomChoiceWithOneOwnedThemeLoadsItOnce) {
  engine::LogCapture log;
  ThemeProfile::instance()->randomEnabled = true;
  controller->Reload();
  engine::GameObject* loaded = controller->themeLoaded();
  controller->Reload();
  EXPECT_EQ(controller->themeLoaded(), loaded);
  // The log line shows that the random branch ran, although the only owned theme left it a single
  // possible result.
  EXPECT_TRUE(log.Contains("Random theme: 1"));
}

TEST_F(ThemeControllerTest, AThemeWithoutATemplateIsLoggedAndNothingLoads) {
  ThemeProfile* profile = ThemeProfile::instance();
  profile->randomEnabled = false;
  profile->MakeThemeUnlocked("4");
  profile->activeThemeId = "4";
  engine::LogCapture log;
  controller->Reload();
  // The failed load leaves no theme object and no loaded id, so the session does not name a theme
  // that is not there.
  EXPECT_EQ(controller->themeLoaded(), nullptr);
  EXPECT_FALSE(world.session.loadedThemeId);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ctl_theme_missing"));
}

TEST(ThemeLibraryTest, TheShippedLooksCoverEveryThemeWithoutErrors) {
  LevelTestWorld w;
  ResourceLoader::SetAssetRoot(SPLITFIRE_ASSET_DIR);
  engine::LogCapture log;
  auto text = ResourceLoader::LoadText(ThemeLook::kAssetFile);
  ASSERT_TRUE(text);
  std::vector<ThemeLook> looks = ThemeLook::ParseLooks(*text, "theme_looks.json");
  auto themes = DatabaseLoader::ParseThemes(*ResourceLoader::LoadText(DatabaseLoader::kThemesFile), "themes.json");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_GE(looks.size(), 5u);
  std::set<std::string> names;
  std::set<Theme::ThemeStyle> styles;
  for (const ThemeLook& look : looks) {
    names.insert(look.templateName);
    styles.insert(look.style);
    EXPECT_GE(look.enemyColors.size(), 2u) << look.templateName;
    EXPECT_GE(look.skins.size(), 2u) << look.templateName;
  }
  EXPECT_EQ(styles.size(), 2u);
  for (const ThemeDefinition& d : themes) EXPECT_TRUE(names.count(d.template_)) << d.template_;

  // Every shipped theme builds and becomes current.
  for (const ThemeLook& look : looks) {
    engine::GameObject* t = ThemeTemplates::Theme(look).Instantiate();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Theme::current(), t->GetComponent<Theme>());
    EXPECT_EQ(Theme::current()->enemySkins().size(), look.skins.size());
    t->SetActive(false);
  }
}

TEST(ThemeLibraryTest, DamagedLooksAreLoggedAndFallBack) {
  LevelTestWorld w;
  engine::LogCapture log;
  EXPECT_TRUE(ThemeLook::ParseLooks("{ not json", "bad.json").empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad.json"));
  log.Clear();
  auto looks = ThemeLook::ParseLooks(
      R"({"themes": {"t": {"style": "Grey", "enemyColors": ["#12", 5], "skins": [], "number": {"fontSize": "big"}}}})",
      "odd.json");
  ASSERT_EQ(looks.size(), 1u);
  ThemeLook fallback = ThemeLook::Default("t");
  EXPECT_EQ(looks[0].style, fallback.style);
  EXPECT_EQ(looks[0].enemyColors.size(), fallback.enemyColors.size());
  EXPECT_EQ(looks[0].skins.size(), fallback.skins.size());
  EXPECT_EQ(looks[0].number.fontSize, fallback.number.fontSize);
  EXPECT_GE(log.Count(engine::LogLevel::Error), 3);
}

}  // namespace
