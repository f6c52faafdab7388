#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Localization/LanguageSource.h"
#include "Localization/LocalizationManager.h"
#include "Screens/BetweenLevelScreens.h"
#include "UI/Animations/SettingAnimationController.h"
#include "UI/Animations/StoreAnimationController.h"
#include "UI/Animations/UpgradeAnimationController.h"
#include "UI/OfflineIncomeLink.h"
#include "UI/SignInController.h"
#include "UI/Store/CharacterItem.h"
#include "UI/Store/StoreController.h"
#include "UI/UpgradeController.h"
#include "UserData/PlayData.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/GameSceneRun.h"

namespace {

using State = UpgradeAnimationController::State_E;

/// The game scene as the app builds it, with the between-level screens in it.
class BetweenLevelScreensTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) run.Frame();
  }
  /// A screen's panel (hidden, so found under its canvas).
  engine::GameObject* Panel(const std::string& canvasName, const std::string& name) {
    engine::GameObject* canvas = run.engine.Find(canvasName);
    engine::Transform* panel = canvas ? canvas->transform().Find(name) : nullptr;
    // A missing panel is recorded here but does not end the test, since gtest's fatal checks
    // cannot be used in a function that returns a value. The caller gets null and has to stop by
    // itself.
    EXPECT_NE(panel, nullptr) << name;
    return panel ? panel->gameObject() : nullptr;
  }
  // Also null when the panel lacks the component, and then without a failure of its own, so
  // callers must check the result.
  template <typename T>
  T* Find(const std::string& canvasName, const std::string& name) {
    engine::GameObject* go = Panel(canvasName, name);
    return go ? go->GetComponent<T>() : nullptr;
  }

  // gtest builds a new fixture for each test, so no test sees the screens another one opened.
  player_test::GameSceneRun run{7};
};

TEST_F(BetweenLevelScreensTest, EachScreenIsBuiltHiddenComesInAndGoesOut) {
  Frames(2);
  auto* upgrades = Find<UpgradeController>("UpgradeCanvas", "UpgradePanel");
  auto* upgradeIn = Find<UpgradeAnimationController>("UpgradeCanvas", "UpgradePanel");
  auto* store = Find<StoreController>("StoreCanvas", "StorePanel");
  auto* storeIn = Find<StoreAnimationController>("StoreCanvas", "StorePanel");
  auto* signIn = Find<SignInController>("SignInPanelCanvas", "SignInPanel");
  ASSERT_TRUE(upgrades && upgradeIn && store && storeIn && signIn);
  // The list type is spelled out because the three pointers differ in type and share only the
  // Component base.
  for (engine::Component* c : std::initializer_list<engine::Component*>{upgrades, store, signIn}) {
    EXPECT_FALSE(c->gameObject()->activeSelf()) << c->gameObject()->name();
  }

  upgrades->Show(2);
  Frames(40);
  EXPECT_EQ(upgradeIn->state(), State::InEnd);
  EXPECT_EQ(upgrades->gemText->text(), "100%");
  upgradeIn->Out(nullptr);
  Frames(40);
  EXPECT_FALSE(upgrades->gameObject()->activeSelf());

  storeIn->In();
  Frames(40);
  EXPECT_EQ(store->characterItems().size(), 14u) << "one card per character of the shipped table";
  storeIn->Out(nullptr);
  Frames(60);
  EXPECT_FALSE(store->gameObject()->activeSelf());
  // The cards last only as long as the showing: 14 after the way in, none after the way out.
  EXPECT_TRUE(store->characterItems().empty());

  // This panel is moved by a SettingAnimationController on the same object as the
  // SignInController.
  auto* signInPanel = signIn->gameObject()->GetComponent<SettingAnimationController>();
  signInPanel->In();
  Frames(30);
  EXPECT_TRUE(signIn->canSignIn) << "a fresh week: today is open";
  signInPanel->Out(nullptr);
  Frames(60);
  EXPECT_FALSE(signIn->gameObject()->activeSelf());
}

/// Taking today's award closes the pop-up once the gems are on their way; opened again with
/// nothing left for today, it stays until it is closed.
TEST_F(BetweenLevelScreensTest, TheSignInClosesAfterTodaysAwardOnly) {
  Frames(2);
  auto* signIn = Find<SignInController>("SignInPanelCanvas", "SignInPanel");
  ASSERT_NE(signIn, nullptr);
  auto* panel = signIn->gameObject()->GetComponent<SettingAnimationController>();
  panel->In();
  Frames(30);
  ASSERT_TRUE(signIn->canSignIn);
  signIn->_signIn->Invoke();
  EXPECT_FALSE(signIn->canSignIn);
  Frames(30);
  EXPECT_TRUE(signIn->gameObject()->activeSelf()) << "the pop-up stays while the gems fly off";
  Frames(90);
  EXPECT_FALSE(signIn->gameObject()->activeSelf());

  panel->In();
  Frames(150);
  EXPECT_TRUE(signIn->gameObject()->activeSelf()) << "nothing was taken: it waits for the close button";
  panel->Out(nullptr);
  Frames(60);
  EXPECT_FALSE(signIn->gameObject()->activeSelf());
}

/// Opened from the menu (which goes out for it), the pop-up that closes by itself brings the
/// menu back, as its close button does: the player is never left without a way on.
TEST_F(BetweenLevelScreensTest, TheMenuComesBackAfterTheSignInClosesByItself) {
  auto* signIn = Find<SignInController>("SignInPanelCanvas", "SignInPanel");
  ASSERT_NE(signIn, nullptr);
  engine::GameObject* menu = run.engine.Find("MainMenuPanel");
  ASSERT_NE(menu, nullptr);
  engine::Button* button = nullptr;
  for (engine::Button* b : menu->GetComponentsInChildren<engine::Button>(true))
    if (b->gameObject()->name() == "SignInButton") button = b;
  ASSERT_NE(button, nullptr);
  Frames(2);
  ASSERT_TRUE(button->Invoke());
  Frames(60);
  ASSERT_TRUE(signIn->gameObject()->activeSelf());
  ASSERT_TRUE(signIn->canSignIn);
  signIn->_signIn->Invoke();
  Frames(180);
  EXPECT_FALSE(signIn->gameObject()->activeSelf());
  EXPECT_TRUE(menu->activeSelf()) << "the menu did not come back";
}

TEST_F(BetweenLevelScreensTest, TheProductPicturesOfTheTablesAllExist) {
  for (const char* name : {"icons/character_1", "icons/character_14_lock", "icons/theme_6", "icons/pet_6_selected",
                           "labels/zh/Pet_HoleTime_Label"}) {
    EXPECT_NE(engine::SpriteLibrary::Find(name), nullptr) << name;
  }
}

TEST_F(BetweenLevelScreensTest, EveryImageTermOfEachLanguageNamesADrawnPicture) {
  const LocalizationManager* manager = LocalizationManager::instance();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->languages.size(), 2u);
  for (const auto& language : manager->languages) {
    ASSERT_TRUE(language);
    // Counted so that a language without a single sprite term fails, rather than passing because
    // the loop had nothing to check.
    int images = 0;
    for (const TermData& term : language->termData) {
      if (term.termType != TermType::Sprite) continue;
      ++images;
      EXPECT_NE(engine::SpriteLibrary::Find(term.sprite), nullptr)
          << language->languageName << " " << term.key << " names \"" << term.sprite << "\"";
    }
    EXPECT_GT(images, 0) << language->languageName;
  }
}

TEST_F(BetweenLevelScreensTest, TheMenuReachesTheOfflineIncomeAndTheUnlockPopUps) {
  // The link has to be set before it is called below; an unset one ends the test here.
  ASSERT_TRUE(OfflineIncomeLink::checkOfflineIncome);
  int finished = 0;
  // No frame runs between this call and the check, so the callback has to run inside the call
  // itself, and exactly once.
  OfflineIncomeLink::CheckOfflineIncome([&] { ++finished; });
  EXPECT_EQ(finished, 1) << "nothing due on a fresh profile: the menu goes on at once";
  OfflineIncomeLink::ShowUnlockPopups();  // nothing newly reachable: shows nothing
  EXPECT_FALSE(Panel("UnlockSuccessPanelCanvas", "UnlockSuccessPanel")->activeSelf());
}

}  // namespace

namespace {

TEST_F(BetweenLevelScreensTest, ALockedCardShowsItsGoalAndProgressAndAnOwnedOneNeither) {
  auto* store = Find<StoreController>("StoreCanvas", "StorePanel");
  auto* storeIn = Find<StoreAnimationController>("StoreCanvas", "StorePanel");
  ASSERT_TRUE(store && storeIn);
  PlayData::instance()->gamesPlayed = 4;
  storeIn->In();
  Frames(30);
  int locked = 0;
  for (const engine::Ref<engine::GameObject>& cell : store->characterItems()) {
    auto* item = cell->GetComponent<CharacterItem>();
    engine::Transform* goal = cell->transform().Find("Goal/Label");
    engine::Transform* count = cell->transform().Find("Progress/Count");
    ASSERT_TRUE(item && goal && count);
    const bool isLocked = item->_lockImage->gameObject()->activeSelf();
    EXPECT_EQ(goal->gameObject()->activeSelf(), isLocked) << item->character.id;
    if (!isLocked || item->character.unlockStats != "gamePlayed") continue;
    ++locked;
    const int value = item->character.unlockValue;
    EXPECT_EQ(count->gameObject()->GetComponent<engine::Text>()->text(),
              std::to_string(std::min(4, value)) + "/" + std::to_string(value));
    EXPECT_FALSE(goal->gameObject()->GetComponent<engine::Text>()->text().empty());
  }
  EXPECT_GT(locked, 0) << "no locked card counts games";
}

}  // namespace
