/*
 * Checks what a player earns while away and how it is paid. IncomeFormulaTest reads the amount
 * straight from the profile; OfflineIncomeTest runs the panel around it. CheckOfflineIncome either
 * settles everything quietly and returns false, or shows the panel and returns true, leaving
 * payment to the collect button or to a rewarded video. Absence is made by setting the last payout
 * time back from a fixed clock.
 */
#include <gtest/gtest.h>

#include "UI/Gems/CollectGemAnimation.h"
#include "UI/OfflineIncomeController.h"
#include "engine/core/Log.h"
#include "support/FrontEndWorld.h"

namespace {

using frontend_test::FrontEndWorld;

class IncomeFormulaTest : public FrontEndWorld {};

TEST_F(IncomeFormulaTest, OfflineIncomeByAbsenceAndLevel) {
  struct Case {
    const char* what;
    int64_t secondsAway;
    int level;
    int64_t gems;
  };
  // Three hours give 525, which is 175 an hour, so five minutes give 14.58, cut to 14. Level 5
  // adds half again: 787.5, cut to 787. Under five minutes nothing is earned, and a negative
  // absence counts the same.
  const Case cases[] = {
      {"three hours, level 0", 3 * 3600, 0, 525},
      {"a day is capped at three hours", 24 * 3600, 0, 525},
      {"three hours, level 5", 3 * 3600, 5, 787},
      {"exactly five minutes", 5 * 60, 0, 14},
      {"four minutes", 4 * 60, 0, 0},
      {"the clock went back", -3600, 0, 0},
  };
  IncomeProfile& income = *IncomeProfile::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    income.lastPayoutTime = clock.Now().AddSeconds(-c.secondsAway).ticks;
    income.offlineIncomeLevel = c.level;
    EXPECT_EQ(income.GetOfflineIncome(), c.gems);
  }
}

/// The offline-income panel on a fading pop-up, with the fly-in that credits the wallet.
class OfflineIncomeTest : public FrontEndWorld {
 protected:
  void SetUp() override {
    FrontEndWorld::SetUp();
    // The flag is static and a check clears it, so it is set again both here and in TearDown to
    // keep tests independent of their order.
    OfflineIncomeController::payoutCheckNeeded = true;
    engine::GameObject* panel = Object("OfflineIncome");
    CanvasGroupAnimationController* fade = Fading(panel);
    offline = panel->AddComponent<OfflineIncomeController>();
    offline->_animationController = fade;
    offline->gemEarnedText = Label("Earned", panel);
    offline->doubleEarnedText = Label("Double", panel);
    offline->_doubleButton = Object("DoubleButton", panel);
    fly = Object("Fly")->AddComponent<CollectGemAnimation>();
    fly->delay = 0;
    offline->_collectGemAnimation = fly;
    offline->OnFinishAction = [this] { ++finished; };
  }
  void TearDown() override {
    OfflineIncomeController::payoutCheckNeeded = true;
    FrontEndWorld::TearDown();
  }
  // Moves the last payout back and leaves the clock alone, so clock.Now() is still the value a
  // recorded payout time must equal.
  void Away(int64_t seconds) { IncomeProfile::instance()->lastPayoutTime = clock.Now().AddSeconds(-seconds).ticks; }

  OfflineIncomeController* offline = nullptr;
  CollectGemAnimation* fly = nullptr;
  int finished = 0;
};

TEST_F(OfflineIncomeTest, BeforeTheFirstFireRateUpgradeTheIncomeIsCreditedQuietly) {
  Away(3 * 3600);
  EXPECT_FALSE(offline->CheckOfflineIncome());
  // The wallet starts at 1 in this scene.
  EXPECT_EQ(balance(), 1 + 525);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(offline->gameObject()->activeSelf());
  EXPECT_EQ(IncomeProfile::instance()->lastPayoutTime, clock.Now().ticks);
  EXPECT_EQ(sdk->scenes.back(), "OfflineGift_UI");
  EXPECT_EQ(sdk->events.back(), "OfflineGift_UI");
  // Reads the balance after a restart to show that the credit was saved.
  Restart();
  EXPECT_EQ(PlayData::instance()->gemBalance(), 526);
}

TEST_F(OfflineIncomeTest, UnderFiveMinutesPaysNothingButMovesThePayoutTime) {
  // With the upgrade bought, only the short absence can be the reason that no panel appears.
  WeaponProfile::instance()->fireRateLevel = 1;
  Away(4 * 60);
  EXPECT_FALSE(offline->CheckOfflineIncome());
  EXPECT_EQ(balance(), 1);
  EXPECT_EQ(finished, 1);
  // Short absences do not add up: two of four minutes each pay nothing, since the first already
  // moved the time.
  EXPECT_EQ(IncomeProfile::instance()->lastPayoutTime, clock.Now().ticks);
}

TEST_F(OfflineIncomeTest, TheCheckRunsOnceUntilTheNextResume) {
  Away(3 * 3600);
  offline->CheckOfflineIncome();
  const size_t scenes = sdk->scenes.size();
  // Three more hours would bring another 525 if the check ran again; the balance has to stay at
  // 526.
  Away(3 * 3600);
  EXPECT_FALSE(offline->CheckOfflineIncome());
  EXPECT_EQ(balance(), 526);
  EXPECT_EQ(sdk->scenes.size(), scenes) << "no scene key, no event";
  EXPECT_EQ(finished, 2) << "the finish action runs at once";
}

TEST_F(OfflineIncomeTest, TheDoubleByVideoPaysTwiceTheIncomeOnceWithEightFlyingGems) {
  WeaponProfile::instance()->fireRateLevel = 1;
  // Empty copies are enough here, as only their number is checked.
  fly->_template = engine::Template::FromRecipe("gem", [](engine::GameObject&) {});
  Away(5 * 60);
  EXPECT_TRUE(offline->CheckOfflineIncome());
  EXPECT_EQ(offline->gemEarnedText->text(), "14");
  EXPECT_EQ(offline->doubleEarnedText->text(), "28");
  EXPECT_EQ(IncomeProfile::instance()->lastPayoutTime, clock.Now().ticks) << "recorded when the panel comes in";
  EXPECT_EQ(balance(), 1) << "not credited yet";
  Run(0.5f);
  offline->OnDoubleBonusButtonClick();
  EXPECT_EQ(sdk->events.back(), "AD_OfflineGift_Button");
  EXPECT_EQ(sdk->adKeys.back(), "AD_OfflineGift_Button");
  sdk->Earn();
  EXPECT_EQ(fly->inFlight().size(), 8u);
  sdk->Earn();                        // the same reward again
  offline->onGemEarnedButtonClick();  // and a collect on the fading panel
  EXPECT_EQ(fly->inFlight().size(), 8u) << "one payout per showing";
  EXPECT_EQ(finished, 0);
  Run(1.0f);
  // Twice 14 on top of the starting 1 is 29. A second reward would have made it 57, the extra
  // collect 43.
  EXPECT_EQ(balance(), 1 + 28);
  EXPECT_EQ(finished, 1) << "the finish action runs when the panel has gone";
  EXPECT_FALSE(offline->gameObject()->activeSelf());
}

TEST_F(OfflineIncomeTest, ADoubleRewardAfterAPlainCollectIsIgnored) {
  WeaponProfile::instance()->fireRateLevel = 1;
  Away(3 * 3600);
  ASSERT_TRUE(offline->CheckOfflineIncome());
  // The video is started first and the plain collect comes before its reward, so the showing is
  // already paid when Earn arrives.
  offline->OnDoubleBonusButtonClick();
  offline->onGemEarnedButtonClick();
  EXPECT_EQ(balance(), 526);
  // Capturing begins after the collect, so the message found can only come from the late reward.
  engine::LogCapture log;
  sdk->Earn();
  EXPECT_EQ(balance(), 526);
  EXPECT_TRUE(log.Contains("late double reward"));
}

TEST_F(OfflineIncomeTest, ARewardPendingWhenTheSceneGoesPaysNothing) {
  WeaponProfile::instance()->fireRateLevel = 1;
  Away(3 * 3600);
  ASSERT_TRUE(offline->CheckOfflineIncome());
  offline->OnDoubleBonusButtonClick();
  engine::Destroy(offline->gameObject());
  // One frame lets the destruction take effect. The SDK still has the reward to deliver, and it
  // must not reach the destroyed panel or pay the wallet.
  Run(kDt);
  sdk->Earn();
  EXPECT_EQ(balance(), 1);
}

}  // namespace
