#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "UI/MessageBar.h"
#include "UI/UpgradeController.h"
#include "UI/UpgradeGuideController.h"
#include "engine/core/Log.h"
#include "support/FrontEndWorld.h"

namespace {

using frontend_test::FrontEndWorld;

/// The upgrade screen with every reference set, three pets and a running level.
class UpgradeTest : public FrontEndWorld {
 protected:
  void SetUp() override {
    FrontEndWorld::SetUp();
    Pets(3);
    // The level and session are members of the fixture and are registered globally, before the
    // screen is activated and can ask for them.
    session.SetCurrentLevel(&level);
    SessionStats::Init(&session);
    engine::GameObject* root = Object("Upgrades");
    // Inactive until the wiring is complete; the activation at the end of SetUp is the first one
    // the controller sees.
    root->SetActive(false);
    upgrades = root->AddComponent<UpgradeController>();
    for (int i = 0; i < 3; ++i) upgrades->_upgradePanels.emplace_back(Object("Page" + std::to_string(i), root));
    engine::GameObject* guideObject = Object("Guide");
    for (int i = 0; i < 3; ++i)
      arrows.push_back(Object("Arrow" + std::to_string(i), guideObject)->AddComponent<engine::Image>());
    guide = guideObject->AddComponent<UpgradeGuideController>();
    for (engine::Image* arrow : arrows) guide->_arrows.emplace_back(arrow);
    upgrades->_upgradeGuideController = guide;
    upgrades->fireRateButton = Button("FireRate", root);
    upgrades->fireRateAdsButton = Button("FireRateAd", root);
    upgrades->fireRateText = Label("FireRateText", root);
    upgrades->fireRatePriceText = Label("FireRatePrice", root);
    upgrades->firePowerButton = Button("FirePower", root);
    upgrades->firePowerAdsButton = Button("FirePowerAd", root);
    upgrades->firePowerText = Label("FirePowerText", root);
    upgrades->firePowerPriceText = Label("FirePowerPrice", root);
    upgrades->gemButton = Button("Gem", root);
    upgrades->gemAdsButton = Button("GemAd", root);
    upgrades->gemText = Label("GemText", root);
    upgrades->gemPriceText = Label("GemPrice", root);
    upgrades->offlineIncomeButton = Button("Offline", root);
    upgrades->offlineIncomeAdsButton = Button("OfflineAd", root);
    upgrades->offlineIncomeText = Label("OfflineText", root);
    upgrades->offlineIncomePriceText = Label("OfflinePrice", root);
    upgrades->_petUpgrade1Button = Button("Pet1", root);
    upgrades->_petUpgrade2Button = Button("Pet2", root);
    upgrades->_petUpgrade1AdsButton = Button("Pet1Ad", root);
    upgrades->_petUpgrade2AdsButton = Button("Pet2Ad", root);
    upgrades->petText1 = Label("PetText1", root);
    upgrades->petText2 = Label("PetText2", root);
    upgrades->petPriceText1 = Label("PetPrice1", root);
    upgrades->petPriceText2 = Label("PetPrice2", root);
    upgrades->_petOption1MaxButton = Object("Max1", root);
    upgrades->_petOption2MaxButton = Object("Max2", root);
    upgrades->_petTrialLabel = Object("TrialLabel", root);
    upgrades->_petUnlockBgSprite = "pet_unlocked";
    upgrades->_petLockBgSprite = "pet_locked";
    upgrades->_petSelectedBgSprite = "pet_selected";
    for (int i = 0; i < 3; ++i) {
      // Names and pet ids count from 1 while the lists count from 0, so pet "2" is found at index
      // 1 of each list below.
      const std::string n = std::to_string(i + 1);
      engine::Button* select = Button("Select" + n, root);
      upgrades->_petSelectBtns.emplace_back(select);
      upgrades->_petIcons.emplace_back(Object("Icon" + n, select->gameObject())->AddComponent<engine::Image>());
      upgrades->_petShadows.emplace_back(Object("Shadow" + n, select->gameObject())->AddComponent<engine::Image>());
      upgrades->_petTrailLabels.emplace_back(Object("Trial" + n, select->gameObject()));
      upgrades->_petAdIcons.emplace_back(Object("Ad" + n, select->gameObject()));
    }
    upgrades->_reloadPetEvent.Add([this] { ++reloads; });
    root->SetActive(true);
    Run(kDt);  // the controller's start
  }
  void TearDown() override {
    SessionStats::Init(nullptr);  // the next test must not see this one's level
    FrontEndWorld::TearDown();
  }

  std::string TextOf(const engine::Ref<engine::Text>& t) const { return t->text(); }
  bool Shown(const engine::Ref<engine::GameObject>& go) const { return go->activeSelf(); }
  // Serves components, whose visibility is that of their object. For a reference to an object
  // itself, overload resolution prefers the plain function above.
  template <typename T>
  bool Shown(const engine::Ref<T>& c) const {
    return c->gameObject()->activeSelf();
  }
  // Needs the active id to be in the pet table, because the result of the lookup is dereferenced
  // directly.
  const PetInfo& ActivePet() { return *PetProfile::instance()->GetPetInfoById(PetProfile::instance()->activePetId); }

  LevelStats level;
  SessionStats session;
  UpgradeController* upgrades = nullptr;
  UpgradeGuideController* guide = nullptr;
  std::vector<engine::Image*> arrows;
  int reloads = 0;
};

TEST_F(UpgradeTest, AFreshProfileShowsPriceOneEverywhereAndTheBaseValues) {
  // The fire rate is shown in shots per second starting at 3; the other three values are
  // percentages starting at 100.
  EXPECT_EQ(TextOf(upgrades->fireRateText), "3/s");
  EXPECT_EQ(TextOf(upgrades->firePowerText), "100%");
  EXPECT_EQ(TextOf(upgrades->gemText), "100%");
  EXPECT_EQ(TextOf(upgrades->offlineIncomeText), "100%");
  EXPECT_EQ(TextOf(upgrades->petText1), "Rate +10%");
  EXPECT_EQ(TextOf(upgrades->petText2), "Power +10%");
  for (const engine::Ref<engine::Text>* price :
       {&upgrades->fireRatePriceText, &upgrades->firePowerPriceText, &upgrades->gemPriceText,
        &upgrades->offlineIncomePriceText, &upgrades->petPriceText1, &upgrades->petPriceText2}) {
    EXPECT_EQ(TextOf(*price), "1");
  }
  // The starting balance of 1 pays any of them: the comparison is "at least".
  EXPECT_TRUE(upgrades->fireRateButton->interactable());
  EXPECT_TRUE(upgrades->_petUpgrade2Button->interactable());
  SetBalance(0);
  // SetBalance does not go through the screen, so the buttons are evaluated again by hand.
  upgrades->CheckButtonStates();
  EXPECT_FALSE(upgrades->firePowerButton->interactable());
}

TEST_F(UpgradeTest, HundredGemsBuyExactlyTenFirePowerLevels) {
  // Prices that start at 1 and rise by 2 fit these numbers: 1 + 3 + 5 + ... + 19 is exactly 100
  // after ten purchases, and the eleventh would cost the 21 shown below.
  SetBalance(100);
  upgrades->CheckButtonStates();
  int bought = 0;
  while (upgrades->firePowerButton->Invoke()) ++bought;
  EXPECT_EQ(bought, 10);
  EXPECT_EQ(balance(), 0);
  EXPECT_EQ(WeaponProfile::instance()->firePowerLevel, 10);
  // Ten levels take the value from 100% to 200%, which is 10% a level.
  EXPECT_EQ(TextOf(upgrades->firePowerText), "200%");
  EXPECT_EQ(TextOf(upgrades->firePowerPriceText), "21");
  EXPECT_EQ(std::count(sdk->events.begin(), sdk->events.end(), "Up_Fire"), 10);
  Restart();
  EXPECT_EQ(WeaponProfile::instance()->firePowerLevel, 10) << "each purchase is saved";
  EXPECT_EQ(PlayData::instance()->gemBalance(), 0);
}

TEST_F(UpgradeTest, APurchaseBelowTheBalanceIsRefusedWhateverPressesIt) {
  // The guide presses the fire-rate button in code, and a shown price can be stale.
  SetBalance(5);
  // Called without the button, so the handler's own balance check is what is tested. The prices
  // are 1, 3 and 7: 5 gems pay the first two and leave 1.
  upgrades->UpgradeFireRate();
  upgrades->UpgradeFireRate();
  EXPECT_EQ(balance(), 1);  // 1 + 3
  EXPECT_EQ(WeaponProfile::instance()->fireRateLevel, 2);
  engine::LogCapture log;
  upgrades->UpgradeFireRate();  // costs 7
  upgrades->UpgradeGems();      // fine: costs 1
  // Empties the balance so that even the pet upgrade's first price of 1 cannot be paid.
  SetBalance(0);
  upgrades->UpgradePet1();
  EXPECT_EQ(balance(), 0);
  EXPECT_EQ(WeaponProfile::instance()->fireRateLevel, 2) << "nothing raised";
  EXPECT_EQ(IncomeProfile::instance()->gemLevel, 1);
  EXPECT_EQ(ActivePet().abilityUpgradeValue1, 0);
  EXPECT_TRUE(log.Contains("nothing bought"));
  EXPECT_EQ(PlayData::instance()->guide, 1) << "the first fire-rate purchase completes the guide";
}

TEST_F(UpgradeTest, TheFireRateCapStopsGemsAndVideosAlike) {
  WeaponProfile::instance()->fireRateLevel = Gameplay::current()->maxFireRateLevel();
  SetBalance(1'000'000'000);
  upgrades->UpdateFireRate();
  upgrades->CheckButtonStates();
  // The base of 3 plus 197 levels gives 200 shots per second.
  EXPECT_EQ(TextOf(upgrades->fireRateText), "200/s");
  // At its cap the fire-rate button stays visible and is only disabled, unlike the pet buttons,
  // which are hidden at their maximum.
  EXPECT_TRUE(Shown(upgrades->fireRateButton));
  EXPECT_FALSE(upgrades->fireRateButton->interactable());
  engine::LogCapture log;
  // The balance far exceeds a price, so an unchanged amount shows that the cap, and not a lack of
  // gems, stopped the purchase.
  const int64_t before = balance();
  upgrades->UpgradeFireRate();
  upgrades->UpgradeFireRateByAds();
  EXPECT_EQ(sdk->events.back(), "AD_Up_Speed") << "sent at the click, before the request";
  // The video was requested although the cap was reached, so the reward has to check it too; the
  // level stays at 197.
  sdk->Earn();
  EXPECT_EQ(WeaponProfile::instance()->fireRateLevel, 197);
  EXPECT_EQ(balance(), before);
  EXPECT_TRUE(log.Contains("Fire rate reaches the max value.."));
}

TEST_F(UpgradeTest, VideoUpgradesRaiseOneLevelFreeAndSendTheirEventInTheReward) {
  // Handlers as lambdas: GCC's sanitizer misreads calls through member-function pointers.
  struct Case {
    std::function<void(UpgradeController&)> handler;
    const char* key;
    std::function<int()> level;
  };
  const Case cases[] = {
      {[](UpgradeController& u) { u.UpgradeFirePowerByAds(); }, "AD_Up_Fire",
       [] { return WeaponProfile::instance()->firePowerLevel; }},
      {[](UpgradeController& u) { u.UpgradeGemsByAds(); }, "AD_Up_Diamond",
       [] { return IncomeProfile::instance()->gemLevel; }},
      {[](UpgradeController& u) { u.UpgradeOfflineIncomeByAds(); }, "AD_Up_Offline",
       [] { return IncomeProfile::instance()->offlineIncomeLevel; }},
      {[](UpgradeController& u) { u.UpgradePet2ByAds(); }, "AD_Up_Pet2",
       [this] { return ActivePet().abilityUpgradeValue2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Remembers the event count so that an event sent at the click would be noticed. The fire-rate
    // video differs here: it sends its event before the request.
    const size_t events = sdk->events.size();
    c.handler(*upgrades);
    EXPECT_EQ(sdk->adKeys.back(), c.key);
    EXPECT_EQ(sdk->events.size(), events) << "no event before the reward";
    sdk->Earn();
    EXPECT_EQ(sdk->events.back(), c.key);
    EXPECT_EQ(c.level(), 1);
    EXPECT_EQ(balance(), 1) << "free";
  }
  // One level adds 2% to the base of 10%. At the maximum of 20 levels that makes 10 + 40 = 50%.
  EXPECT_EQ(TextOf(upgrades->petText2), "Power +12%");
  Restart();
  EXPECT_EQ(IncomeProfile::instance()->offlineIncomeLevel, 1);
}

TEST_F(UpgradeTest, AnAbilityAtItsMaximumHidesItsButtonsAndALateVideoAddsNothing) {
  // One level below the maximum of 20, so a single purchase reaches it while the video is pending.
  PetProfile::instance()->GetPetInfoById("1")->abilityUpgradeValue1 = 19;
  SetBalance(1000);
  upgrades->UpgradePet1ByAds();  // the request is pending while the last level is bought
  // The level was written directly, so the price and the buttons are refreshed before the
  // purchase.
  upgrades->UpdatePetOption1();
  upgrades->CheckButtonStates();
  upgrades->UpgradePet1();
  EXPECT_EQ(ActivePet().abilityUpgradeValue1, 20);
  EXPECT_EQ(TextOf(upgrades->petText1), "Rate +50%");
  EXPECT_FALSE(Shown(upgrades->_petUpgrade1Button));
  EXPECT_FALSE(Shown(upgrades->_petUpgrade1AdsButton));
  EXPECT_TRUE(Shown(upgrades->_petOption1MaxButton));
  sdk->Earn();
  EXPECT_EQ(ActivePet().abilityUpgradeValue1, 20) << "the reward re-checks the maximum";
  // The remaining gems still cover the price of the second ability, and the guide compares prices
  // with the balance alone.
  guide->Update();
  EXPECT_TRUE(guide->needActive(1)) << "the guide does not look at the caps";
}

TEST_F(UpgradeTest, GuideArrowsFollowWhatIsAffordableUntilAPurchaseLatchesThem) {
  // Weapon and pet upgrades stand at level 1 and cost 3, income upgrades at level 2 and cost 7. A
  // balance of 2 therefore lights no arrow, 3 lights the first two and 7 lights all three.
  WeaponProfile::instance()->fireRateLevel = 1;  // 3 gems
  WeaponProfile::instance()->firePowerLevel = 1;
  IncomeProfile::instance()->gemLevel = 2;  // 7 gems
  IncomeProfile::instance()->offlineIncomeLevel = 2;
  PetProfile::instance()->GetPetInfoById("1")->abilityUpgradeValue1 = 1;
  PetProfile::instance()->GetPetInfoById("1")->abilityUpgradeValue2 = 1;
  struct Case {
    int64_t gems;
    bool weapon, pet, income;
  };
  for (const Case& c : {Case{2, false, false, false}, Case{3, true, true, false}, Case{7, true, true, true}}) {
    SCOPED_TRACE(c.gems);
    SetBalance(c.gems);
    // The guide sets its arrows in its own update, so a frame has to pass after the balance
    // changes.
    Run(kDt);
    EXPECT_EQ(arrows[0]->gameObject()->activeSelf(), c.weapon);
    EXPECT_EQ(arrows[1]->gameObject()->activeSelf(), c.pet);
    EXPECT_EQ(arrows[2]->gameObject()->activeSelf(), c.income);
  }
  // Brings the gem upgrade up to date with the level written above; the 7 gems of the last case
  // then pay for it exactly.
  upgrades->UpdateGem();
  upgrades->UpgradeGems();  // a purchase on tab 2 latches its arrow
  // Enough for the next upgrade on any tab, so arrow 2 can stay dark only because of its latch.
  SetBalance(100);
  guide->Hide(7);  // no such arrow: ignored
  Run(kDt);
  EXPECT_TRUE(arrows[0]->gameObject()->activeSelf());
  EXPECT_FALSE(arrows[2]->gameObject()->activeSelf());
  guide->gameObject()->SetActive(false);
  guide->gameObject()->SetActive(true);
  Run(kDt);
  EXPECT_TRUE(arrows[2]->gameObject()->activeSelf()) << "disabling the guide releases the latches";
}

TEST_F(UpgradeTest, ThePetChoiceIsSavedOnceWhenTheScreenCloses) {
  // The pet has to be unlocked first; OnPetChange answers a locked one with a message and keeps
  // the old choice.
  PetProfile::instance()->MakePetUnlocked("2");
  upgrades->OnPetChange("2");
  EXPECT_EQ(PetProfile::instance()->activePetId, "2");
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(upgrades->_petSelectBtns[1]->gameObject()->GetComponent<engine::Image>()->sprite(), "pet_selected");
  EXPECT_EQ(upgrades->_petIcons[1]->sprite(), "selected_2");
  EXPECT_EQ(upgrades->_petIcons[2]->sprite(), "lock_3");
  EXPECT_TRUE(Shown(upgrades->_petShadows[1]));
  EXPECT_FALSE(Shown(upgrades->_petShadows[0]));
  // Counted after the choice, so the one commit expected below can only come from closing the
  // screen.
  const int commits = Commits();
  upgrades->gameObject()->SetActive(false);
  EXPECT_EQ(Commits(), commits + 1);
  EXPECT_EQ(reloads, 2) << "raised again on close";
  upgrades->gameObject()->SetActive(true);
  // This second closing follows no new choice, which separates saving a change from saving at each
  // close.
  upgrades->gameObject()->SetActive(false);
  EXPECT_EQ(Commits(), commits + 1) << "closing without a change saves nothing";
  Restart();
  EXPECT_EQ(PetProfile::instance()->activePetId, "2");
}

TEST_F(UpgradeTest, ALockedPetIsAnsweredByTheMessageBarAndChangesNothing) {
  auto* bar = Object("MessageBar")->AddComponent<MessageBar>();
  upgrades->OnPetChange("3");
  EXPECT_EQ(PetProfile::instance()->activePetId, "1");
  EXPECT_EQ(reloads, 0);
  ASSERT_EQ(bar->queuedCount(), 1u);
  Run(kDt);
  // The pet's own statistic and how far the player is, the reached part kept to the goal.
  EXPECT_EQ(bar->currentMessage()->text, "Locked: Play 30 games (0/30)");
  struct Case {
    int gamesPlayed;
    const char* message;
  };
  for (const Case& c : {Case{12, "Locked: Play 30 games (12/30)"}, Case{45, "Locked: Play 30 games (30/30)"}}) {
    play().gamesPlayed = c.gamesPlayed;
    upgrades->OnPetChange("3");
    // The message before goes first.
    for (int frame = 0; frame < 600 && bar->currentMessage() && bar->currentMessage()->text != c.message; ++frame)
      Run(kDt);
    ASSERT_TRUE(bar->currentMessage().has_value());
    EXPECT_EQ(bar->currentMessage()->text, c.message);
  }
}

TEST_F(UpgradeTest, ThePetTrialSelectsNothingUntilTheVideoPaysThenLendsTheMaximum) {
  level.availableTrialPetId = "1";
  // The trial is offered after the screen was already open, so it is closed and opened again to
  // pick it up.
  upgrades->gameObject()->SetActive(false);
  upgrades->gameObject()->SetActive(true);
  EXPECT_NE(std::find(sdk->scenes.begin(), sdk->scenes.end(), "Fulllevel_Squirrel_Button"), sdk->scenes.end());
  EXPECT_TRUE(Shown(upgrades->_petTrailLabels[0]));
  EXPECT_TRUE(Shown(upgrades->_petAdIcons[0]));
  upgrades->OnPetChange("1");
  EXPECT_EQ(sdk->adKeys.back(), "Fulllevel_Squirrel_Button");
  EXPECT_EQ(sdk->events.back(), "Fulllevel_Squirrel_Button");
  // Until the reward arrives the level holds no trial pet and no reload is raised, so a video that
  // is not finished changes nothing.
  EXPECT_FALSE(level.trialPetId.has_value());
  EXPECT_EQ(reloads, 0);
  sdk->Earn();
  EXPECT_EQ(level.trialPetId, "1");
  EXPECT_EQ(reloads, 1);
  // The trial is laid over the stored level: the text shows the value of level 20 while the
  // profile keeps level 0.
  EXPECT_EQ(TextOf(upgrades->petText1), "Rate +50%") << "the trial shows the maximum";
  EXPECT_TRUE(Shown(upgrades->_petOption1MaxButton));
  EXPECT_FALSE(Shown(upgrades->_petUpgrade2Button));
  EXPECT_FALSE(Shown(upgrades->_petTrailLabels[0]));
  EXPECT_EQ(ActivePet().abilityUpgradeValue1, 0) << "the stored level is untouched";
  // The trial is running now, so choosing the pet again must not ask for a second video.
  const size_t requests = sdk->adKeys.size();
  upgrades->OnPetChange("1");
  EXPECT_EQ(sdk->adKeys.size(), requests) << "chosen again, it is just selected";
}

TEST_F(UpgradeTest, ATrialRewardAfterTheLevelEndedIsIgnored) {
  level.availableTrialPetId = "2";
  PetProfile::instance()->MakePetUnlocked("2");
  upgrades->OnPetChange("2");
  EXPECT_EQ(sdk->adKeys.back(), "Fulllevel_Monkey_Button");
  level.ResetPetTrial();  // the level ended meanwhile
  // The reward arrives when the level no longer offers a trial. It must start none, and pet "1"
  // stays active although "2" is unlocked.
  sdk->Earn();
  EXPECT_FALSE(level.trialPetId.has_value());
  EXPECT_EQ(PetProfile::instance()->activePetId, "1");
}

TEST_F(UpgradeTest, ShowOpensTheTabAndHidesTheTrialMarkerOnlyForThePetTab) {
  // Tab 1 comes last on purpose: the check after the loop expects its page to be the one still
  // open.
  for (int tab : {0, 2, 1}) {
    SCOPED_TRACE(tab);
    // Shown again for each tab, because the pet tab hides it and a leftover state would blur the
    // result.
    upgrades->_petTrialLabel->SetActive(true);
    upgrades->Show(tab);
    for (int page = 0; page < 3; ++page) EXPECT_EQ(Shown(upgrades->_upgradePanels[page]), page == tab);
    EXPECT_EQ(Shown(upgrades->_petTrialLabel), tab != 1);
  }
  upgrades->Show(5);  // no such tab: the pages stay
  EXPECT_TRUE(Shown(upgrades->_upgradePanels[1]));
}

TEST_F(UpgradeTest, TrialKeysNameTheFivePets) {
  // The keys of pets "1" and "2" are checked by the trial tests above; here the last of the five
  // and an id beyond them are tried.
  EXPECT_EQ(UpgradeController::TrialKey("5"), "Fulllevel_Raccoon_Button");
  EXPECT_EQ(UpgradeController::TrialKey("6"), "");
}

}  // namespace
