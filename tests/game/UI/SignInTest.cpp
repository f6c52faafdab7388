/*
 * Drives the weekly sign-in panel through its buttons and handlers and checks gems, flags, sprites
 * and saved slots. The fixture wires the panel while it is inactive; OpenOn then sets the clock
 * and activates it, so the day is chosen before the panel appears. A rewarded video is played in
 * two halves: a click places the request and sdk->Earn() delivers the reward, which lets a test
 * change the state in between. Expected balances are mostly written as sums that begin with the 1
 * gem a fresh world holds.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "UI/Gems/CollectGemAnimation.h"
#include "UI/SignInController.h"
#include "engine/core/Clock.h"
#include "support/FrontEndWorld.h"

namespace {

using frontend_test::FrontEndWorld;
using Slots = std::array<int32_t, 7>;

/// The sign-in week on its pop-up; the test world's clock stands on Monday 2026-01-05.
class SignInTest : public FrontEndWorld {
 protected:
  void SetUp() override {
    FrontEndWorld::SetUp();
    engine::GameObject* panel = Object("SignIn");
    // Kept inactive while the references below are filled in, so that OpenOn finds them set when
    // it activates the panel.
    panel->SetActive(false);
    signIn = panel->AddComponent<SignInController>();
    for (size_t i = 0; i < 7; ++i) {
      engine::GameObject* cell = Object("Day" + std::to_string(i), panel);
      signIn->_background[i] = cell->AddComponent<engine::Image>();
      signIn->_title1[i] = Object("Title", cell);
      signIn->_title2[i] = Object("MakeUpTitle", cell);
      signIn->_shadow[i] = Object("Shadow", cell);
      signIn->_received[i] = Object("Received", cell);
    }
    signIn->_signIn = Button("Collect", panel);
    signIn->_resign = Button("MakeUp", panel);
    signIn->_doubleAward = Button("Double", panel);
    signIn->_resignNum = Label("MakeUps", panel);
    signIn->_backgrounds = {"day_to_come", "today", "collect_on", "resign_on", "button_off", "double_on", "double_off"};
    fly = Object("Fly")->AddComponent<CollectGemAnimation>();
    fly->delay = 0;
    signIn->_collectGemAnimation = fly;
  }

  /// Opens the panel on the given day of the test week (0 = Monday 2026-01-05).
  void OpenOn(int weekday) {
    // The day of the month is 5 + weekday: 2 gives 7 January, a Wednesday, and 6 gives Sunday the
    // 11th.
    clock.Set(engine::DateTime::FromCivil(2026, 1, 5 + weekday, 9));
    signIn->gameObject()->SetActive(true);
    Run(kDt);
  }
  std::string Sprite(const engine::Ref<engine::Button>& b) const {
    return b->gameObject()->GetComponent<engine::Image>()->sprite();
  }
  bool Shown(const engine::Ref<engine::GameObject>& go) const { return go->activeSelf(); }

  SignInController* signIn = nullptr;
  CollectGemAnimation* fly = nullptr;
};

TEST_F(SignInTest, WednesdayWithNothingReceivedOffersTheMissedDaysEarliestFirst) {
  OpenOn(2);
  EXPECT_EQ(sdk->events.front(), "SignIn_UI");
  EXPECT_EQ(sdk->scenes.front(), "SignIn_UI");
  EXPECT_TRUE(signIn->canSignIn);
  EXPECT_TRUE(signIn->canResign);
  EXPECT_EQ(signIn->firstResign, 0);
  // Days 0 and 1 lie before Wednesday and were not received, so the make-up title replaces the
  // plain one.
  for (size_t day : {0u, 1u}) {
    EXPECT_TRUE(Shown(signIn->_title2[day]));
    EXPECT_FALSE(Shown(signIn->_title1[day]));
  }
  EXPECT_EQ(signIn->_background[2]->sprite(), "today");
  EXPECT_EQ(signIn->_background[5]->sprite(), "day_to_come");
  EXPECT_EQ(Sprite(signIn->_resign), "resign_on");
  EXPECT_EQ(signIn->_resignNum->text(), "Make-ups (0/3)");

  signIn->_resign->Invoke();
  EXPECT_EQ(sdk->events.back(), "AD_ReSigning");
  sdk->Earn();
  // Monday pays 5 on top of the starting 1; the next make-up is Tuesday's 10, which brings the
  // balance to 16.
  EXPECT_EQ(balance(), 1 + 5);
  signIn->OnResignClicked();
  sdk->Earn();
  EXPECT_EQ(balance(), 1 + 5 + 10);
  EXPECT_EQ(play().resignNum, 2);
  EXPECT_FALSE(signIn->canResign) << "no missed day left";
  EXPECT_TRUE(Shown(signIn->_received[1]));
  EXPECT_TRUE(Shown(signIn->_shadow[1]));
  Restart();
  // Slot 2 stays 0 because Wednesday's own award was not collected, only the two missed days.
  EXPECT_EQ(PlayData::instance()->receivedSignInAward, (Slots{1, 1, 0, 0, 0, 0, 0})) << "saved by the fly-in";
}

TEST_F(SignInTest, TodaysAwardPlainOrDoubledAndNeverTwice) {
  struct Case {
    const char* what;
    int weekday;
    bool doubled;
    int64_t gems;
  };
  for (const Case& c :
       {Case{"Sunday", 6, false, 40}, Case{"Sunday doubled", 6, true, 80}, Case{"Monday", 0, false, 5}}) {
    SCOPED_TRACE(c.what);
    play().receivedSignInAward = {};
    SetBalance(0);
    // From the second case on the panel is still open, so it is closed first to make OpenOn
    // activate it afresh with the cleared slots.
    signIn->gameObject()->SetActive(false);
    OpenOn(c.weekday);
    if (c.doubled) {
      signIn->_doubleAward->Invoke();
      EXPECT_EQ(sdk->adKeys.back(), "AD_2XGift");
      sdk->Earn();
    } else {
      signIn->_signIn->Invoke();
    }
    EXPECT_EQ(balance(), c.gems);
    EXPECT_FALSE(signIn->canSignIn);
    EXPECT_EQ(Sprite(signIn->_signIn), "button_off");
    EXPECT_EQ(Sprite(signIn->_doubleAward), "double_off");
    // Received: collect and double do nothing, and a late video reward pays nothing either.
    signIn->OnSignInClicked();
    signIn->OnDoubleClicked();
    if (c.doubled) sdk->Earn();
    EXPECT_EQ(balance(), c.gems);
  }
  EXPECT_FALSE(signIn->canResign) << "Monday: no day lies before today";
}

TEST_F(SignInTest, ALateDoubleRewardAfterThePlainCollectPaysNothing) {
  OpenOn(3);
  signIn->OnDoubleClicked();
  // The video is still pending when the plain collect pays Thursday's 20. The reward has to notice
  // that the day is taken, or the total would pass 21.
  signIn->OnSignInClicked();
  EXPECT_EQ(balance(), 1 + 20);
  sdk->Earn();
  EXPECT_EQ(balance(), 1 + 20);
}

TEST_F(SignInTest, ThreeMakeUpsAWeekAtMost) {
  // On Saturday five earlier days are unreceived, so it is the count of 3 and not a lack of missed
  // days that turns the make-up off.
  play().resignNum = 3;
  OpenOn(5);
  EXPECT_EQ(signIn->_resignNum->text(), "Make-ups (3/3)");
  EXPECT_FALSE(signIn->canResign);
  EXPECT_EQ(Sprite(signIn->_resign), "button_off");
  signIn->OnResignClicked();
  EXPECT_TRUE(sdk->adKeys.empty());
  // A make-up requested at 2, whose reward comes after another make-up made it 3.
  play().resignNum = 2;
  // The count was changed directly, so the open panel has to work out its state again before the
  // click.
  signIn->InitSignIn();
  signIn->OnResignClicked();
  play().resignNum = 3;
  sdk->Earn();
  EXPECT_EQ(balance(), 1);
  EXPECT_EQ(play().receivedSignInAward[0], 0);
}

TEST_F(SignInTest, ANewWeekStartsOnMondayAndNotWhenTheClockGoesBack) {
  play().receivedSignInAward = {1, 1, 1, 0, 0, 0, 0};
  play().resignNum = 1;
  play().lastPlayedDateTicks = engine::DateTime::FromCivil(2026, 1, 8).ticks;  // Thursday
  clock.Set(engine::DateTime::FromCivil(2026, 1, 7, 10));                      // back to Wednesday
  // Wednesday the 7th lies before the stored Thursday but in the same week, so the slots must
  // survive.
  play().CheckDays();
  EXPECT_EQ(play().receivedSignInAward, (Slots{1, 1, 1, 0, 0, 0, 0}));
  clock.Set(engine::DateTime::FromCivil(2026, 1, 12, 10));  // the next Monday
  play().CheckDays();
  EXPECT_EQ(play().receivedSignInAward, Slots{});
  EXPECT_EQ(play().resignNum, 0);
}

}  // namespace
