#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Database/DatabaseLoader.h"
#include "Localization/ActiveObjectByLanguage.h"
#include "Localization/AdjustPositionByLanguage.h"
#include "Localization/LanguageSource.h"
#include "Localization/LocalizationManager.h"
#include "Localization/Localize.h"
#include "Screens/FrontEndServices.h"
#include "Tools/ResourceLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/locale/SystemLanguage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

TermData Term(std::string key, TermType type, std::string value) {
  TermData t;
  t.key = std::move(key);
  t.termType = type;
  (type == TermType::Sprite ? t.sprite : t.text) = std::move(value);
  return t;
}

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetStderrEnabled(false); }
  void TearDown() override {
    engine::SystemLanguage::ClearOverride();
    ResourceLoader::SetAssetRoot(previousRoot);
    engine::Log::SetStderrEnabled(true);
  }

  LanguageSource* Source(std::string name, std::vector<TermData> terms) {
    auto* s = engine.CreateObject("LanguageSource " + name)->AddComponent<LanguageSource>();
    s->languageName = std::move(name);
    s->termData = std::move(terms);
    return s;
  }
  /// A manager created with `language` as the system language.
  LocalizationManager* Manager(const std::string& language, std::vector<engine::Ref<LanguageSource>> sources) {
    EXPECT_TRUE(engine::SystemLanguage::SetOverride(language)) << language;
    return engine.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>(std::move(sources));
  }
  std::vector<engine::Ref<LanguageSource>> ChineseThenEnglish() {
    return {Source("chinese", {Term("Hello", TermType::Text, "你好")}),
            Source("english", {Term("Hello", TermType::Text, "Hello"), Term("Hello", TermType::Text, "later"),
                               Term("Icon", TermType::Sprite, "labels/en/icon")})};
  }

  std::string previousRoot = ResourceLoader::AssetRoot();
  engine::Engine engine;
};

}  // namespace

TEST_F(LocalizationTest, ChoosesTheFirstSourceNamedInTheSystemLanguageElseTheFirst) {
  const struct {
    const char* system;
    int expected;
  } cases[] = {{"ChineseSimplified", 0}, {"ChineseTraditional", 0}, {"English", 1}, {"French", 0}, {"en_US", 1}};
  for (const auto& c : cases) {
    engine::Engine fresh;
    LocalizationManager* m = Manager(c.system, ChineseThenEnglish());
    EXPECT_EQ(m->GetDefaultLanguageId(), c.expected) << c.system;
    EXPECT_EQ(m->GetDefaultLanguage(), m->languages[static_cast<size_t>(c.expected)].Get());
  }
  // A source without a name matches every language, so the one before it never loses to it.
  engine::Engine fresh;
  LocalizationManager* m = Manager("Japanese", {Source("english", {}), Source("", {}), Source("japanese", {})});
  EXPECT_EQ(m->GetDefaultLanguageId(), 1);
}

TEST_F(LocalizationTest, LookupsByKeyInTheChosenLanguage) {
  LocalizationManager* m = Manager("English", ChineseThenEnglish());
  ASSERT_NE(m->GetTerm("Hello"), nullptr);
  EXPECT_EQ(m->GetTerm("Hello")->text, "Hello") << "the first of two terms with one key";
  EXPECT_EQ(m->GetText("Hello"), "Hello");
  EXPECT_EQ(m->GetTerm("hello"), nullptr) << "keys are case-sensitive";
  EXPECT_EQ(m->GetText("Missing"), "");
  ASSERT_NE(m->GetTerm("Icon"), nullptr);
  EXPECT_EQ(m->GetText("Icon"), "") << "a sprite term has no text";

  engine::Engine fresh;
  LocalizationManager* empty = Manager("English", {});
  EXPECT_EQ(empty->GetDefaultLanguage(), nullptr);
  EXPECT_EQ(empty->GetTerm("Hello"), nullptr);
  EXPECT_EQ(empty->GetText("Hello"), "");
}

TEST_F(LocalizationTest, IsChineseNeedsNoManager) {
  const struct {
    const char* system;
    bool chinese;
  } cases[] = {{"ChineseSimplified", true}, {"zh_TW", true}, {"Chinese", true}, {"English", false}, {"ja-JP", false}};
  for (const auto& c : cases) {
    ASSERT_TRUE(engine::SystemLanguage::SetOverride(c.system));
    EXPECT_EQ(LocalizationManager::IsChinese(), c.chinese) << c.system;
  }
}

TEST_F(LocalizationTest, ApplyingComponentsActOnceWhenCreatedThenRemoveThemselves) {
  Manager("English", ChineseThenEnglish());

  engine::GameObject* label = engine.CreateObject("Label");
  label->AddComponent<engine::Text>()->SetText("scene text");
  label->AddComponent<Localize>("Hello");
  EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "Hello");

  engine::GameObject* untouched = engine.CreateObject("Untouched");
  untouched->AddComponent<engine::Text>()->SetText("scene text");
  untouched->AddComponent<Localize>("Missing");
  EXPECT_EQ(untouched->GetComponent<engine::Text>()->text(), "scene text");

  engine::GameObject* picture = engine.CreateObject("Picture");
  picture->AddComponent<engine::Image>()->SetSprite("scene sprite");
  picture->AddComponent<Localize>("Icon");
  EXPECT_EQ(picture->GetComponent<engine::Image>()->sprite(), "labels/en/icon");

  engine::GameObject* shownInEnglish = engine.CreateObject("English only");
  engine::GameObject* shownInChinese = engine.CreateObject("Chinese only");
  // The switches sit on inactive objects until their targets are set, as a panel would have them.
  engine::GameObject* englishSwitch = engine.CreateObject("Switch");
  engine::GameObject* chineseSwitch = engine.CreateObject("Switch");
  englishSwitch->SetActive(false);
  chineseSwitch->SetActive(false);
  auto* english = englishSwitch->AddComponent<ActiveObjectByLanguage>();
  english->_obj = shownInEnglish;
  english->defaultLanguageId = 1;
  chineseSwitch->AddComponent<ActiveObjectByLanguage>()->_obj = shownInChinese;
  englishSwitch->SetActive(true);
  chineseSwitch->SetActive(true);
  EXPECT_TRUE(shownInEnglish->activeSelf());
  EXPECT_FALSE(shownInChinese->activeSelf());
  engine::GameObject* noObject = engine.CreateObject("No object");
  noObject->AddComponent<ActiveObjectByLanguage>();

  // Inactive at first, like a panel: it acts when first activated.
  engine::GameObject* moved = engine.CreateObject("Moved");
  engine::GameObject* kept = engine.CreateObject("Kept");
  for (engine::GameObject* go : {moved, kept}) {
    go->SetActive(false);
    engine::RectTransform::Require(go)->SetAnchoredPosition({5.0f, 6.0f});
  }
  auto* move = moved->AddComponent<AdjustPositionByLanguage>();
  move->anchorPosition = {10.0f, -20.0f, 99.0f};
  move->defaultLanguageId = 1;
  kept->AddComponent<AdjustPositionByLanguage>()->anchorPosition = {10.0f, -20.0f, 0.0f};
  moved->SetActive(true);
  kept->SetActive(true);
  EXPECT_EQ(engine::RectTransform::Of(moved)->anchoredPosition(), glm::vec2(10.0f, -20.0f));
  EXPECT_EQ(engine::RectTransform::Of(kept)->anchoredPosition(), glm::vec2(5.0f, 6.0f));

  engine.Tick(0.02f);
  for (engine::GameObject* go : {label, untouched, picture, englishSwitch, chineseSwitch, noObject, moved, kept}) {
    EXPECT_EQ(go->GetComponent<Localize>(), nullptr) << go->name();
    EXPECT_EQ(go->GetComponent<ActiveObjectByLanguage>(), nullptr) << go->name();
    EXPECT_EQ(go->GetComponent<AdjustPositionByLanguage>(), nullptr) << go->name();
  }
}

TEST_F(LocalizationTest, ABadLanguageFileIsLoggedAndLeavesEveryLookupEmpty) {
  engine::GameObject* holder = engine.CreateObject("Holder");
  for (const char* text : {"{ not json", R"({"languages": 3})", "[]"}) {
    engine::LogCapture log;
    EXPECT_TRUE(LanguageSource::LoadSourcesFromText(*holder, text, "languages.json").empty()) << text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "languages.json")) << text;
  }

  engine::LogCapture log;
  auto sources = LanguageSource::LoadSourcesFromText(*holder, R"({"languages": [
      {"languageName": "English", "termData": [
        {"key": "A", "termType": "Picture", "text": "skipped"},
        {"key": "B", "termType": 1, "sprite": "b"},
        {"key": "C", "text": 5},
        {"key": "D", "text": "kept"}]},
      7]})",
                                                     "languages.json");
  ASSERT_EQ(sources.size(), 1u);
  const LanguageSource& english = *sources[0];
  ASSERT_EQ(english.termData.size(), 2u);
  EXPECT_EQ(english.termData[0].key, "B");
  EXPECT_EQ(english.termData[0].termType, TermType::Sprite);
  EXPECT_EQ(english.termData[1].text, "kept");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3) << "two bad terms and a language that is no record";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'English' has capitals"));

  ResourceLoader::SetAssetRoot("/nonexistent-splitfire-assets");
  engine::SystemLanguage::SetOverride("English");
  LocalizationManager* m = FrontEndServices::Build(engine).localization;
  EXPECT_EQ(m->GetDefaultLanguage(), nullptr);
  EXPECT_EQ(m->GetText("CurrentLevel"), "");
}

/// The shipped language file has every term the screens and the designer tables ask for, in
/// both languages, and the system language picks between them.
TEST_F(LocalizationTest, ShippedLanguagesHaveEveryTermInBothLanguages) {
  ResourceLoader::SetAssetRoot(SPLITFIRE_ASSET_DIR);
  const auto petsText = ResourceLoader::LoadText(DatabaseLoader::kPetsFile);
  ASSERT_TRUE(petsText);
  const auto pets = DatabaseLoader::ParsePets(*petsText, DatabaseLoader::kPetsFile);
  ASSERT_FALSE(pets.empty());
  std::vector<std::string> textKeys = {"CurrentLevel", "NextLevel", "BeatLevel2",   "BeatLevel", "GameOverHighScore",
                                       "fireRateUnit", "PetUnlock", "NewCharacter", "NewTheme",  "NewPet"};
  for (const char* stat :
       {"gamePlayed", "highScore", "fireRate", "firePower", "gemLevel", "enemyKilledTotal", "consecutiveDays",
        "passedLevel", "bossKilledTotal", "powerupsCollectedTotal", "videoAdsTotal"})
    textKeys.emplace_back(stat);
  std::vector<std::string> spriteKeys;
  for (const PetDefinition& pet : pets) {
    textKeys.push_back(pet.abilityText1);
    textKeys.push_back(pet.abilityText2);
    spriteKeys.push_back(pet.abilityLabel1);
    spriteKeys.push_back(pet.abilityLabel2);
  }

  for (const char* system : {"English", "ChineseSimplified"}) {
    engine::Engine fresh;
    engine::LogCapture log;
    ASSERT_TRUE(engine::SystemLanguage::SetOverride(system));
    LocalizationManager* m = FrontEndServices::Build(fresh).localization;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
    ASSERT_EQ(m->languages.size(), 2u);
    for (const std::string& key : textKeys) {
      const TermData* term = m->GetTerm(key);
      ASSERT_NE(term, nullptr) << system << " " << key;
      EXPECT_EQ(term->termType, TermType::Text) << key;
      EXPECT_FALSE(term->text.empty()) << key;
    }
    for (const std::string& key : spriteKeys) {
      const TermData* term = m->GetTerm(key);
      ASSERT_NE(term, nullptr) << system << " " << key;
      EXPECT_EQ(term->termType, TermType::Sprite) << key;
    }
  }
  engine::SystemLanguage::SetOverride("ChineseSimplified");
  EXPECT_EQ(FrontEndServices::Build(engine).localization->GetText("CurrentLevel"), "第{0}关");
  engine::Engine fresh;
  engine::SystemLanguage::SetOverride("German");
  EXPECT_EQ(FrontEndServices::Build(fresh).localization->GetText("CurrentLevel"), "Level {0}");
}
