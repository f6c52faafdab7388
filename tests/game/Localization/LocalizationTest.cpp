#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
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

// Puts the value in the sprite field for a sprite term and in the text field otherwise, leaving
// the other at its default.
TermData Term(std::string key, TermType type, std::string value) {
  TermData t;
  t.key = std::move(key);
  t.termType = type;
  (type == TermType::Sprite ? t.sprite : t.text) = std::move(value);
  return t;
}

// Fixture for both the handmade and the shipped languages. It owns one engine; tests that need
// further managers also create fresh engines of their own.
class LocalizationTest : public ::testing::Test {
 protected:
  // Several tests provoke errors on purpose. They are read through LogCapture, so stderr is kept
  // quiet meanwhile.
  void SetUp() override { engine::Log::SetStderrEnabled(false); }
  // Undoes the global changes, even when a test stopped early at a failed ASSERT, so the next test
  // does not inherit a language or an asset root.
  void TearDown() override {
    engine::SystemLanguage::ClearOverride();
    ResourceLoader::SetAssetRoot(previousRoot);
    engine::Log::SetStderrEnabled(true);
  }

  LanguageSource* Source(std::string name, std::vector<TermData> terms) {
    // The object's name is built from a copy of name, which must happen before name is moved into
    // the component.
    auto* s = engine.CreateObject("LanguageSource " + name)->AddComponent<LanguageSource>();
    s->languageName = std::move(name);
    s->termData = std::move(terms);
    return s;
  }
  /// A manager created with `language` as the system language.
  LocalizationManager* Manager(const std::string& language, std::vector<engine::Ref<LanguageSource>> sources) {
    // The override is in force before the component is built. EXPECT is used because a fatal
    // ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(engine::SystemLanguage::SetOverride(language)) << language;
    return engine.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>(std::move(sources));
  }
  std::vector<engine::Ref<LanguageSource>> ChineseThenEnglish() {
    // Braced lists are evaluated left to right, so Chinese gets id 0 and English id 1. English
    // holds Hello twice to show which of two equal keys is found.
    return {Source("chinese", {Term("Hello", TermType::Text, "你好")}),
            Source("english", {Term("Hello", TermType::Text, "Hello"), Term("Hello", TermType::Text, "later"),
                               Term("Icon", TermType::Sprite, "labels/en/icon")})};
  }

  // Read while the fixture is constructed, before a test body can change the root, so TearDown can
  // restore it.
  std::string previousRoot = ResourceLoader::AssetRoot();
  engine::Engine engine;
};

}  // namespace

TEST_F(LocalizationTest, ChoosesTheFirstSourceNamedInTheSystemLanguageElseTheFirst) {
  // Both kinds of Chinese lead to source 0. French has no source and also ends at 0 as the
  // fallback, so the two English rows are what prove a real match. They also show that a locale
  // code is accepted as well as a language name.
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
  // A manager without sources has no language to ask, and its lookups must still answer with no
  // term and no text instead of failing.
  LocalizationManager* empty = Manager("English", {});
  EXPECT_EQ(empty->GetDefaultLanguage(), nullptr);
  EXPECT_EQ(empty->GetTerm("Hello"), nullptr);
  EXPECT_EQ(empty->GetText("Hello"), "");
}

// The question is answered from the system language alone, so no LocalizationManager is created
// here. The cases mix language names with locale codes written with an underscore and with a
// hyphen.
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
  // The manager comes first, because the components below look up their terms as soon as they are
  // added to an active object.
  Manager("English", ChineseThenEnglish());

  engine::GameObject* label = engine.CreateObject("Label");
  // The scene text is set before Localize is added; set afterwards, it would overwrite the
  // translation.
  label->AddComponent<engine::Text>()->SetText("scene text");
  label->AddComponent<Localize>("Hello");
  EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "Hello");

  engine::GameObject* untouched = engine.CreateObject("Untouched");
  untouched->AddComponent<engine::Text>()->SetText("scene text");
  // A key without a term must leave the text from the scene as it was, not blank it.
  untouched->AddComponent<Localize>("Missing");
  EXPECT_EQ(untouched->GetComponent<engine::Text>()->text(), "scene text");

  engine::GameObject* picture = engine.CreateObject("Picture");
  picture->AddComponent<engine::Image>()->SetSprite("scene sprite");
  // The same component serves pictures: Icon is a sprite term, so its value goes to the Image.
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
  // English is the language in use, with id 1. This switch is given that id and shows its object;
  // the Chinese one keeps its default id, does not match, and hides its object.
  english->_obj = shownInEnglish;
  english->defaultLanguageId = 1;
  chineseSwitch->AddComponent<ActiveObjectByLanguage>()->_obj = shownInChinese;
  englishSwitch->SetActive(true);
  chineseSwitch->SetActive(true);
  EXPECT_TRUE(shownInEnglish->activeSelf());
  EXPECT_FALSE(shownInChinese->activeSelf());
  // A switch without a target on an active object acts at once. It must do so without harm and
  // still remove itself, which is checked at the end.
  engine::GameObject* noObject = engine.CreateObject("No object");
  noObject->AddComponent<ActiveObjectByLanguage>();

  // Inactive at first, like a panel: it acts when first activated.
  engine::GameObject* moved = engine.CreateObject("Moved");
  engine::GameObject* kept = engine.CreateObject("Kept");
  // Both objects start from the same position while inactive, so a difference afterwards can come
  // only from the language id.
  for (engine::GameObject* go : {moved, kept}) {
    go->SetActive(false);
    engine::RectTransform::Require(go)->SetAnchoredPosition({5.0f, 6.0f});
  }
  auto* move = moved->AddComponent<AdjustPositionByLanguage>();
  // The anchored position has two coordinates, so the 99 in z must have no effect on the result.
  move->anchorPosition = {10.0f, -20.0f, 99.0f};
  move->defaultLanguageId = 1;
  // The id is left at its default, which does not match English, so this object has to stay at (5,
  // 6).
  kept->AddComponent<AdjustPositionByLanguage>()->anchorPosition = {10.0f, -20.0f, 0.0f};
  moved->SetActive(true);
  kept->SetActive(true);
  EXPECT_EQ(engine::RectTransform::Of(moved)->anchoredPosition(), glm::vec2(10.0f, -20.0f));
  EXPECT_EQ(engine::RectTransform::Of(kept)->anchoredPosition(), glm::vec2(5.0f, 6.0f));

  // The components are looked for after a full frame, which gives their removal time to take
  // effect. Objects where nothing was applied are included: the components go whether or not they
  // found something to do.
  engine.Tick(0.02f);
  for (engine::GameObject* go : {label, untouched, picture, englishSwitch, chineseSwitch, noObject, moved, kept}) {
    EXPECT_EQ(go->GetComponent<Localize>(), nullptr) << go->name();
    EXPECT_EQ(go->GetComponent<ActiveObjectByLanguage>(), nullptr) << go->name();
    EXPECT_EQ(go->GetComponent<AdjustPositionByLanguage>(), nullptr) << go->name();
  }
}

TEST_F(LocalizationTest, ABadLanguageFileIsLoggedAndLeavesEveryLookupEmpty) {
  engine::GameObject* holder = engine.CreateObject("Holder");
  // Three ways to be unusable: text that does not parse, languages given as a number, and an array
  // where an object is expected. The error has to name the file.
  for (const char* text : {"{ not json", R"({"languages": 3})", "[]"}) {
    engine::LogCapture log;
    EXPECT_TRUE(LanguageSource::LoadSourcesFromText(*holder, text, "languages.json").empty()) << text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "languages.json")) << text;
  }

  engine::LogCapture log;
  // One good language record mixed with faults. A has an unknown term type and C a number as its
  // text, so both are dropped; B gives its type as the number 1, read as a sprite; D has no type
  // and is kept. The trailing 7 is not a record at all.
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
  // The terms left are B and D, in file order: a bad term costs itself and not its neighbours.
  ASSERT_EQ(english.termData.size(), 2u);
  EXPECT_EQ(english.termData[0].key, "B");
  EXPECT_EQ(english.termData[0].termType, TermType::Sprite);
  EXPECT_EQ(english.termData[1].text, "kept");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3) << "two bad terms and a language that is no record";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'English' has capitals"));

  // With no assets to read, the front end must still build a manager, one that has no language and
  // finds no text.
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
  // The pet table is read from the same assets, so a pet added there has its keys checked without
  // a change to this test.
  const auto petsText = ResourceLoader::LoadText(DatabaseLoader::kPetsFile);
  ASSERT_TRUE(petsText);
  const auto pets = DatabaseLoader::ParsePets(*petsText, DatabaseLoader::kPetsFile);
  ASSERT_FALSE(pets.empty());
  // These keys are listed by hand, so a new key used by a screen has to be added here to be
  // covered.
  std::vector<std::string> textKeys = {"CurrentLevel", "NextLevel", "BeatLevel2",   "BeatLevel", "GameOverHighScore",
                                       "fireRateUnit", "PetUnlock", "NewCharacter", "NewTheme",  "NewPet"};
  for (const char* stat :
       {"gamePlayed", "highScore", "fireRate", "firePower", "gemLevel", "enemyKilledTotal", "consecutiveDays",
        "passedLevel", "bossKilledTotal", "powerupsCollectedTotal", "videoAdsTotal"})
    textKeys.emplace_back(stat);
  // Ability texts and ability labels are kept apart because the labels must be sprite terms and
  // the texts must be text terms.
  std::vector<std::string> spriteKeys;
  for (const PetDefinition& pet : pets) {
    textKeys.push_back(pet.abilityText1);
    textKeys.push_back(pet.abilityText2);
    spriteKeys.push_back(pet.abilityLabel1);
    spriteKeys.push_back(pet.abilityLabel2);
  }

  // A fresh engine and log for each language, with the override set before Build, so that the
  // second pass does not reuse the first one's choice or messages.
  for (const char* system : {"English", "ChineseSimplified"}) {
    engine::Engine fresh;
    engine::LogCapture log;
    ASSERT_TRUE(engine::SystemLanguage::SetOverride(system));
    LocalizationManager* m = FrontEndServices::Build(fresh).localization;
    // Warnings count as well, so a language name with capitals in the shipped file would fail
    // here.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
    ASSERT_EQ(m->languages.size(), 2u);
    for (const std::string& key : textKeys) {
      const TermData* term = m->GetTerm(key);
      // Fatal, because the term is dereferenced on the next lines.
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
  // The lookup returns the stored text with its {0} placeholder still in place.
  EXPECT_EQ(FrontEndServices::Build(engine).localization->GetText("CurrentLevel"), "第{0}关");
  engine::Engine fresh;
  // German has no source and falls back to the first one. The English text shows that the shipped
  // file lists English first, unlike the handmade sources above.
  engine::SystemLanguage::SetOverride("German");
  EXPECT_EQ(FrontEndServices::Build(fresh).localization->GetText("CurrentLevel"), "Level {0}");
}

namespace {

/// The placeholders of a format ("{0}", "{1}", ...), in order of first use.
std::vector<std::string> Placeholders(const std::string& format) {
  std::vector<std::string> found;
  for (size_t open = format.find('{'); open != std::string::npos; open = format.find('{', open + 1)) {
    const size_t close = format.find('}', open);
    if (close == std::string::npos) break;
    std::string p = format.substr(open, close - open + 1);
    if (std::find(found.begin(), found.end(), p) == found.end()) found.push_back(p);
  }
  std::sort(found.begin(), found.end());
  return found;
}

/// Whether a UTF-8 text holds a character of the CJK blocks (a three-byte sequence from U+2E80).
bool HasChineseCharacter(const std::string& text) {
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0xE2 && c <= 0xEF) {
      const auto c1 = static_cast<unsigned char>(text[i + 1]);
      if (c > 0xE2 || c1 >= 0xBA) return true;
    }
  }
  return false;
}

}  // namespace

/// Every term of the shipped language file is in both languages, of the same kind, with a text
/// that is not empty, takes the same values, and in Chinese is written in Chinese.
TEST_F(LocalizationTest, EveryShippedTermHasBothLanguages) {
  ResourceLoader::SetAssetRoot(SPLITFIRE_ASSET_DIR);
  engine::SystemLanguage::SetOverride("English");
  LocalizationManager* m = FrontEndServices::Build(engine).localization;
  ASSERT_EQ(m->languages.size(), 2u);
  const LanguageSource* english = m->languages[0].Get();
  const LanguageSource* chinese = m->languages[1].Get();
  ASSERT_TRUE(english && chinese);
  ASSERT_EQ(english->languageName, "english");
  ASSERT_EQ(chinese->languageName, "chinese");
  // Names and marks that read the same in both.
  const std::vector<std::string> sameInBoth = {"Menu_TitleLatin"};

  auto find = [](const LanguageSource& source, const std::string& key) -> const TermData* {
    for (const TermData& t : source.termData)
      if (t.key == key) return &t;
    return nullptr;
  };
  for (const auto& [from, to] : {std::pair{english, chinese}, std::pair{chinese, english}}) {
    std::vector<std::string> seen;
    for (const TermData& term : from->termData) {
      SCOPED_TRACE(from->languageName + " " + term.key);
      EXPECT_EQ(std::count(seen.begin(), seen.end(), term.key), 0) << "twice in one language";
      seen.push_back(term.key);
      const TermData* other = find(*to, term.key);
      ASSERT_NE(other, nullptr) << "missing in " << to->languageName;
      EXPECT_EQ(other->termType, term.termType);
      if (term.termType != TermType::Text) continue;
      EXPECT_FALSE(term.text.empty());
      EXPECT_EQ(Placeholders(term.text), Placeholders(other->text));
      const bool same = std::find(sameInBoth.begin(), sameInBoth.end(), term.key) != sameInBoth.end();
      if (from == chinese && !same) {
        EXPECT_TRUE(HasChineseCharacter(term.text)) << term.text;
        EXPECT_NE(term.text, other->text);
      }
    }
  }
}

/// Texts the screens ask for by key, beyond the designer tables' keys.
TEST_F(LocalizationTest, TheScreensOwnTermsAreShipped) {
  ResourceLoader::SetAssetRoot(SPLITFIRE_ASSET_DIR);
  for (const char* system : {"English", "ChineseSimplified"}) {
    engine::Engine fresh;
    ASSERT_TRUE(engine::SystemLanguage::SetOverride(system));
    LocalizationManager* m = FrontEndServices::Build(fresh).localization;
    for (const char* key :
         {"Entry_AdviceTitle", "Entry_Advice", "Boss_Warning", "Ad_Title", "Ad_Hint", "Results_NewBest", "Prize_Won"})
      EXPECT_FALSE(m->GetText(key).empty()) << system << " " << key;
  }
}
