/*
 * Checks which newly reachable items the unlock pop-up offers, in which order, and what closing it
 * or watching its video does. Show() looks for items whose threshold the games played have
 * reached; Hide() plays the out-animation, after which the next waiting item comes up, so tests
 * run half a second between two pop-ups. Themes come first, then characters, then pets. Themes and
 * characters need the video to unlock, while a pet is unlocked by the check and becomes active
 * when its pop-up is shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/UnlockSuccessController.h"
#include "support/FrontEndWorld.h"

namespace {

using frontend_test::FrontEndWorld;

/// The unlock pop-up over small tables: characters, themes and pets unlock by games played.
class UnlockSuccessTest : public FrontEndWorld {
 protected:
  void SetUp() override {
    FrontEndWorld::SetUp();
    Characters({Def<CharacterDefinition>("1", "gamePlayed", 0), Def<CharacterDefinition>("2", "gamePlayed", 5),
                Def<CharacterDefinition>("3", "gamePlayed", 50, "little_prince")});
    Themes({Def<ThemeDefinition>("1", "gamePlayed", 0), Def<ThemeDefinition>("3", "gamePlayed", 3),
            Def<ThemeDefinition>("5", "gamePlayed", 4), Def<ThemeDefinition>("7", "gamePlayed", 99)});
    Pets(3);  // "2" at 20 games, "3" at 30
    engine::GameObject* popup = Object("UnlockPopUp");
    panel = Fading(popup);
    unlock = popup->AddComponent<UnlockSuccessController>();
    unlock->_animationController = panel;
    unlock->_title = Label("Title", popup);
    unlock->conditionText = Label("Condition", popup);
    unlock->_icon = Object("Icon", popup)->AddComponent<engine::Image>();
    unlock->_characterBg = Object("CharacterBg", popup)->AddComponent<engine::Image>();
    unlock->_themeBg = Object("ThemeBg", popup)->AddComponent<engine::Image>();
    unlock->_shadowBg = Object("Shadow", popup)->AddComponent<engine::Image>();
    unlock->_unlockButton = Button("Unlock", popup);
    // Records the active pet at the moment of the event, which proves that the id was set before
    // the event was raised.
    unlock->_reloadPetEvent.Add([this] { reloads.push_back(PetProfile::instance()->activePetId); });
  }
  void Games(int n) { play().gamesPlayed = n; }
  bool Up() const { return unlock->gameObject()->activeSelf(); }

  CanvasGroupAnimationController* panel = nullptr;
  UnlockSuccessController* unlock = nullptr;
  std::vector<std::string> reloads;
};

TEST_F(UnlockSuccessTest, NothingNewlyReachableShowsNothingAndSavesNothing) {
  // No games have been counted, so nothing beyond the items owned from the start is reachable.
  const int commits = Commits();
  unlock->Show();
  EXPECT_FALSE(Up());
  EXPECT_EQ(Commits(), commits);
}

TEST_F(UnlockSuccessTest, TwoThemesInTableOrderWithTheirKeys) {
  // Four games reach theme "3" (3) and theme "5" (4), but not character "2" (5).
  Games(4);
  unlock->gameObject()->SetActive(true);
  Run(kDt);
  unlock->Show();
  EXPECT_EQ(unlock->currentUnlock().id, "3");
  // The number in the key is one less than the theme's id and does not follow the table: "5" is
  // the third row and gives Theme4.
  EXPECT_EQ(sdk->scenes.back(), "PopUp_Theme2_UI");
  EXPECT_EQ(sdk->events.back(), "PopUp_Theme2_UI");
  EXPECT_EQ(unlock->_title->text(), "New theme!");
  EXPECT_EQ(unlock->conditionText->text(), "Play 3 games");
  EXPECT_TRUE(unlock->_themeBg->gameObject()->activeSelf());
  EXPECT_FALSE(unlock->_characterBg->gameObject()->activeSelf());
  EXPECT_EQ(unlock->_icon->sprite(), "icon_3");
  unlock->Hide();
  unlock->Hide();  // during the out-animation: ignored
  Run(0.5f);
  ASSERT_TRUE(Up());
  // Had the second Hide() counted, theme "5" would have been skipped.
  EXPECT_EQ(unlock->currentUnlock().id, "5");
  EXPECT_EQ(sdk->scenes.back(), "PopUp_Theme4_UI");
  unlock->_unlockButton->Invoke();
  EXPECT_EQ(sdk->events.back(), "AD_PopUp_Theme4");
  EXPECT_EQ(sdk->adKeys.back(), "AD_PopUp_Theme4");
  sdk->Earn();
  Restart();
  EXPECT_TRUE(ThemeProfile::instance()->IsThemeUnlocked("5")) << "saved inside the reward";
  EXPECT_FALSE(ThemeProfile::instance()->IsThemeUnlocked("3")) << "closed without the video: still locked";
  EXPECT_TRUE(ThemeProfile::instance()->IsThemeNewUnlocked("5"));
}

TEST_F(UnlockSuccessTest, ACharacterComesBeforeAPetWhichBecomesActiveAndClosesByItself) {
  // Both reachable themes are owned beforehand, so at 20 games only character "2" and pet "2" are
  // left to show.
  ThemeProfile::instance()->MakeThemeUnlocked("3");
  ThemeProfile::instance()->MakeThemeUnlocked("5");
  Games(20);
  unlock->Show();
  EXPECT_EQ(unlock->currentUnlock().unlockType, UnlockSuccessController::UnlockType::Character);
  EXPECT_EQ(sdk->scenes.back(), "PopUp_Character1_UI");
  EXPECT_TRUE(unlock->_unlockButton->gameObject()->activeSelf());
  EXPECT_TRUE(PetProfile::instance()->IsPetUnlocked("2")) << "the check itself unlocks the pet";
  // The pet is unlocked already but not yet active; the reload waits until its own pop-up is up.
  EXPECT_TRUE(reloads.empty());
  unlock->Hide();
  Run(0.5f);
  EXPECT_EQ(unlock->currentUnlock().unlockType, UnlockSuccessController::UnlockType::Pet);
  EXPECT_EQ(unlock->_title->text(), "New pet!");
  EXPECT_FALSE(unlock->_unlockButton->gameObject()->activeSelf());
  EXPECT_EQ(unlock->_icon->sprite(), "selected_2");
  EXPECT_FLOAT_EQ(unlock->_icon->transform().localScale().x, 1.3f);
  EXPECT_EQ(reloads, (std::vector<std::string>{"2"}));
  // At most 5 s have run since Hide(), part of them spent on the out-animation, so the pet's five
  // seconds are not over. The next second takes it past them.
  Run(4.5f);
  EXPECT_TRUE(Up());
  Run(1.0f);
  EXPECT_FALSE(Up()) << "closed after five seconds";
  Restart();
  EXPECT_EQ(PetProfile::instance()->activePetId, "2");
  EXPECT_TRUE(PetProfile::instance()->IsPetUnlocked("2"));
  EXPECT_FALSE(CharacterProfile::instance()->IsCharacterUnlocked("2"));
}

TEST_F(UnlockSuccessTest, APetPopUpClosedEarlyLeavesNoTimerToCloseTheNextOne) {
  Games(30);  // pets "2" and "3", after the character "2" and the themes
  unlock->Show();
  // Closes the themes and character "2" one after another until the first pet is up.
  while (unlock->currentUnlock().unlockType != UnlockSuccessController::UnlockType::Pet) {
    unlock->Hide();
    Run(0.5f);
  }
  EXPECT_EQ(unlock->currentUnlock().id, "2");
  Run(3.0f);
  unlock->Hide();  // closed by hand after 3 s
  Run(0.5f);
  EXPECT_EQ(unlock->currentUnlock().id, "3");
  // The first pet appeared at least 6 s ago, the second at most 3 s ago. A timer left over from
  // the first would have fired by now; the second one's own is still running.
  Run(2.5f);
  EXPECT_TRUE(Up()) << "the first pet's timer would have closed this one by now";
  Run(3.0f);
  EXPECT_FALSE(Up());
  EXPECT_EQ(reloads, (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(PetProfile::instance()->activePetId, "3") << "the pet shown last stays active";
}

TEST_F(UnlockSuccessTest, APrinceHasNoConditionTextAndItsShadowSitsLower) {
  Games(50);
  unlock->Show();
  // The type is tested as well as the id, because a theme and a pet also have the id "3".
  while (unlock->currentUnlock().id != "3" ||
         unlock->currentUnlock().unlockType != UnlockSuccessController::UnlockType::Character) {
    unlock->Hide();
    Run(0.5f);
  }
  EXPECT_FALSE(unlock->conditionText->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(unlock->_shadowBg->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition().y, -138);
}

TEST_F(UnlockSuccessTest, AnUnlockRewardForAnEarlierPopUpIsIgnored) {
  Games(4);
  unlock->Show();
  unlock->OnUnlockButtonClicked();  // theme "3"
  unlock->Hide();
  Run(0.5f);
  sdk->Earn();  // arrives while theme "5" is up
  // The reward belongs to theme "3", which is no longer shown. It must unlock neither that one nor
  // theme "5", which merely happens to be up.
  EXPECT_FALSE(ThemeProfile::instance()->IsThemeUnlocked("3"));
  EXPECT_FALSE(ThemeProfile::instance()->IsThemeUnlocked("5"));
  EXPECT_TRUE(Up());
}

}  // namespace
