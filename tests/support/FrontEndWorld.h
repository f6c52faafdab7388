#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Database/CharacterDatabase.h"
#include "Database/Gameplay.h"
#include "Database/PetDatabase.h"
#include "Database/ThemeDatabase.h"
#include "Localization/LanguageSource.h"
#include "Localization/LocalizationManager.h"
#include "Tools/AdsManager.h"
#include "UI/Animations/CanvasGroupAnimationController.h"
#include "UserData/CharacterProfile.h"
#include "UserData/IncomeProfile.h"
#include "UserData/PetProfile.h"
#include "UserData/PlayData.h"
#include "UserData/ThemeProfile.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/locale/SystemLanguage.h"
#include "engine/sdk/PublishingSdk.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

namespace frontend_test {

/// Records what the game asks of the SDK; a rewarded ad pays only when the test says so.
class RecordingSdk : public engine::PublishingSdk {
 public:
  void EnterAdScene(const std::string& sceneKey) override { scenes.push_back(sceneKey); }
  void ShowRewardedAd(std::function<void()> onReward, bool, const std::string& key) override {
    // Kept rather than called, so a test that never calls Earn sees an ad that was not rewarded.
    // The callback and its key share the same index in their lists.
    rewards.push_back(std::move(onReward));
    adKeys.push_back(key);
  }
  void SendEvent(const std::string& eventName, const engine::EventProperties&) override { events.push_back(eventName); }
  /// The player watched the last requested ad to its end.
  void Earn() {
    // A fatal assertion only leaves this function, so the calling test carries on after the
    // failure.
    ASSERT_FALSE(rewards.empty()) << "no ad was requested";
    // Copied before the call because a reward may request another ad, and the push_back could then
    // move the vector's storage while the callback is running. The entry is not removed, so a
    // second Earn runs the same reward again.
    std::function<void()> reward = rewards.back();
    reward();
  }

  std::vector<std::string> scenes;
  std::vector<std::string> events;
  std::vector<std::string> adKeys;
  std::vector<std::function<void()>> rewards;
};

/// One world for the front-end screens: fresh profiles on an in-memory store, the default
/// tuning, small definition tables, the ads access point over a recording SDK and an English
/// language with the terms the screens read. Frames are 1/64 s.
class FrontEndWorld : public ::testing::Test, public TestWorld {
 protected:
  // A power of two is exact in binary floating point, so adding up frame times brings no rounding
  // drift: 64 frames make exactly one second.
  static constexpr float kDt = 1.0f / 64.0f;

  void SetUp() override {
    engine::TweenSystem::Of(engine);
    Gameplay::Choose(std::make_shared<Gameplay>());
    Restart();
    ads = engine.CreateObject("AdsManager")->AddComponent<AdsManager>();
    engine::SystemLanguage::SetOverride("English");
    auto* source = engine.CreateObject("English")->AddComponent<LanguageSource>();
    source->languageName = "english";
    for (auto& [key, text] :
         std::vector<std::pair<std::string, std::string>>{{"fireRateUnit", "{0}/s"},
                                                          {"PetUnlock", "Locked: {0}"},
                                                          {"NewCharacter", "New character!"},
                                                          {"NewTheme", "New theme!"},
                                                          {"NewPet", "New pet!"},
                                                          {"gamePlayed", "Play {0} games"},
                                                          {"passedLevel", "Pass level {0}"},
                                                          {"Pet_Rate", "Rate +{0}%"},
                                                          {"Pet_Power", "Power +{0}%"},
                                                          {"SignInResignCount", "Make-ups ({0}/3)"}}) {
      TermData term;
      term.key = key;
      term.text = text;
      source->termData.push_back(term);
    }
    localization = engine.CreateObject("Localization")
                       ->AddComponent<LocalizationManager>(std::vector<engine::Ref<LanguageSource>>{source});
  }

  void TearDown() override {
    // The override is process-wide and would otherwise carry over into the next test.
    engine::SystemLanguage::ClearOverride();
    // Queued main-thread work runs while the engine and profiles are still alive, instead of being
    // left for a later test.
    engine::MainThread::RunPending();
  }

  // Adding 0.5 before the cast rounds to the nearest frame: 0.25 s gives 16 frames, 0.01 s gives 1
  // and 0.005 s gives none.
  void Run(float seconds) { engine.RunFrames(static_cast<int>(seconds * 64.0f + 0.5f), kDt); }

  PlayData& play() { return *PlayData::instance(); }
  int64_t balance() { return play().gemBalance(); }
  void SetBalance(int64_t gems) { play().SetGemBalance(gems); }
  /// Flushes of the store so far (each profile save flushes once).
  int Commits() const { return store->commitCount(); }
  /// Reads every profile back from the store, as a restart would.
  static void Restart() {
    PlayData::Load();
    WeaponProfile::Load();
    IncomeProfile::Load();
    CharacterProfile::Load();
    ThemeProfile::Load();
    PetProfile::Load();
  }

  template <typename Definition>
  static Definition Def(std::string id, std::string stat, int value, std::string name = "") {
    // Works for any definition type that has these fields. The texts derive from the id: "3" with
    // no name gives "item_3", "lock_3" and "icon_3".
    Definition d;
    d.id = id;
    d.name = name.empty() ? "item_" + id : name;
    d.unlockStats = std::move(stat);
    d.unlockValue = value;
    d.lockIcon = "lock_" + id;
    d.unlockIcon = "icon_" + id;
    return d;
  }

  void Characters(std::vector<CharacterDefinition> defs) {
    // SetUp makes no definition tables, so a test whose screen reads characters has to call this
    // first; the same goes for Themes and Pets.
    engine.CreateObject("Characters")->AddComponent<CharacterDatabase>(std::move(defs));
  }
  void Themes(std::vector<ThemeDefinition> defs) {
    engine.CreateObject("Themes")->AddComponent<ThemeDatabase>(std::move(defs));
  }
  /// Pets "1" to "n", each with two abilities from 10 to 50 over `maxLevel` levels.
  void Pets(int n, int maxLevel = 20) {
    std::vector<PetDefinition> defs;
    for (int i = 1; i <= n; ++i) {
      // The first pet asks for 0 games, and later ones for ten times their number: pet 2 needs 20
      // and pet 3 needs 30, so no pet unlocks at 10.
      PetDefinition d = Def<PetDefinition>(std::to_string(i), "gamePlayed", i == 1 ? 0 : 10 * i);
      d.selectedIcon = "selected_" + d.id;
      d.abilityStartValue1 = d.abilityStartValue2 = 10;
      d.abilityEndValue1 = d.abilityEndValue2 = 50;
      d.ability1maxLevel = d.ability2maxLevel = maxLevel;
      d.abilityText1 = "Pet_Rate";
      d.abilityText2 = "Pet_Power";
      defs.push_back(d);
    }
    engine.CreateObject("Pets")->AddComponent<PetDatabase>(std::move(defs));
  }

  engine::GameObject* Object(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = engine.CreateObject(name);
    // Without a parent the object stays at the root of the scene.
    if (parent) go->transform().SetParent(&parent->transform(), false);
    engine::RectTransform::Require(go);
    return go;
  }
  engine::Text* Label(const std::string& name, engine::GameObject* parent = nullptr) {
    return Object(name, parent)->AddComponent<engine::Text>();
  }
  engine::Button* Button(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = Object(name, parent);
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
  }
  /// A fading panel on `go` (inactive until it comes in).
  CanvasGroupAnimationController* Fading(engine::GameObject* go) {
    // Switched off before the components are added, so both join an object that is already
    // inactive.
    go->SetActive(false);
    go->AddComponent<engine::CanvasGroup>();
    return go->AddComponent<CanvasGroupAnimationController>();
  }

  // Base classes are built before members and destroyed after them, so the store and clock side of
  // TestWorld surrounds the engine's whole life.
  engine::Engine engine;
  std::shared_ptr<RecordingSdk> sdk = std::make_shared<RecordingSdk>();
  AdsManager* ads = nullptr;
  LocalizationManager* localization = nullptr;

 private:
  // Declared after sdk because it is built from it. It takes effect during construction, so the
  // recorder is in place before SetUp creates the ads object.
  engine::ScopedPublishingSdk _scopedSdk{sdk};
};

}  // namespace frontend_test
