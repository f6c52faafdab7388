// The game's screens as the scene builds them: each comes in and goes out, the in-level display's
// formats and pause, the revive countdown, the results' payouts, the prize reel and the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Common/GameEvent.h"
#include "Common/GameEventListener.h"
#include "Screens/BetweenLevelScreens.h"
#include "Screens/FrontEndFlow.h"
#include "Screens/Staging/ScreenStaging.h"
#include "Screens/UiStyle.h"
#include "Stats/LevelResult.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "Tools/StringExtensions.h"
#include "UI/Animations/Base/TweenLocalScaleAnimation.h"
#include "UI/Animations/BaseAnimationController.h"
#include "UI/Animations/GameOverAnimationController.h"
#include "UI/Animations/LevelInfoAnimationController.h"
#include "UI/Animations/LevelPassAnimationController.h"
#include "UI/Animations/MainMenuAnimationController.h"
#include "UI/Animations/SettingAnimationController.h"
#include "UI/Animations/UpgradeAnimationController.h"
#include "UI/GameOverController.h"
#include "UI/Gems/GemBar.h"
#include "UI/Gems/LevelGemBar.h"
#include "UI/GuideController.h"
#include "UI/LevelInfoController.h"
#include "UI/MainMenuController.h"
#include "UI/PrizeController.h"
#include "UI/ResurrectController.h"
#include "UI/SettingController.h"
#include "UserData/GameSettings.h"
#include "UserData/HighScoreEntry.h"
#include "UserData/WeaponProfile.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/FrontEndWorld.h"

namespace {

/// The flow's screens in the front-end world, with a play record at level 3 and a level of 100
/// kills to be made.
class FrontEndFlowTest : public frontend_test::FrontEndWorld {
 protected:
  // The definitions, the session and the terms are put in place before Build makes the screens,
  // and the level is set up after it. Keep this order when adding to the fixture.
  void SetUp() override {
    FrontEndWorld::SetUp();
    Pets(2);
    Characters({Def<CharacterDefinition>("1", "gamePlayed", 0)});
    Themes({Def<ThemeDefinition>("1", "gamePlayed", 0)});
    // The session is reached through a static pointer, here to a member of this fixture. TearDown
    // sets it back to null, or it would dangle after the test.
    SessionStats::Init(&session);
    // The number goes in at {0}, so with level 3 "Level {0}" reads "Level 3". BeatLevel2 and
    // BeatLevel share one text, so a test expects the same words whichever key a label uses.
    for (auto [key, text] : std::vector<std::pair<std::string, std::string>>{{"GameOverHighScore", "Best: {0}"},
                                                                             {"CurrentLevel", "Level {0}"},
                                                                             {"NextLevel", "Next: level {0}"},
                                                                             {"BeatLevel2", "Level {0} cleared!"},
                                                                             {"BeatLevel", "Level {0} cleared!"}}) {
      TermData term;
      term.key = key;
      term.text = text;
      localization->GetDefaultLanguage()->termData.push_back(term);
    }
    s = FrontEndFlow::Build(engine, {});
    s.restartEvent->RegisterListener(Count(restarts));
    s.secondChanceEvent->RegisterListener(Count(secondChances));
    play().currentLevel = 3;
    level.ResetForNewLevel(3, Gameplay::current(), nullptr, nullptr);
    // Set after the reset so that the reset cannot replace it. With 100 needed, one kill is one
    // percent: 40 kills leave 60%.
    level.smallEnemiesNeededCount = 100;
    // The display has been on screen once: its gem counter is awake.
    s.levelInfo.root->SetActive(true);
    // Hidden again, so that a test which needs the display opens it itself.
    s.levelInfo.root->SetActive(false);
  }
  void TearDown() override {
    SessionStats::Init(nullptr);
    FrontEndWorld::TearDown();
  }

  // The listener lives on an engine object of its own and keeps a reference to the counter, so the
  // counter must stay alive as long as the event can be raised.
  GameEventListener* Count(int& counter) {
    auto* listener = engine.CreateObject("Listener")->AddComponent<GameEventListener>();
    listener->Response.Add([&counter] { ++counter; });
    return listener;
  }
  /// A level that ended: `kills` of 100 made, won or lost, with `gems` picked up.
  void EndLevel(int kills, LevelResult result, int64_t gems) {
    level.SetSmallEnemiesKilledCount(kills);
    level.SetLevelResult(result);
    // The gem bar is one shared instance. Without the reset the gems of table cases would add up:
    // 25 and then 30 would stand as 55 instead of 30.
    LevelGemBar::instance()->ResetForNewLevel();
    LevelGemBar::instance()->CollectGem(gems);
  }
  // Looks at the parents too: an object switched on under a hidden parent counts as not active.
  // Null gives false.
  static bool Active(engine::GameObject* go) { return go && go->activeInHierarchy(); }

  // Must stay above session, whose initialiser takes its address: members are constructed in the
  // order they are declared.
  LevelStats level;
  SessionStats session{&level};
  FrontEndFlow::Screens s;
  int restarts = 0;
  int secondChances = 0;
};

TEST_F(FrontEndFlowTest, EveryScreenComesInAndGoesOut) {
  struct Case {
    const char* name;
    BaseAnimationController* panel;
  };
  const Case cases[] = {{"menu", s.menu.animation},         {"level info", s.levelInfo.animation},
                        {"results", s.results.animation},   {"revive", s.revive.animation},
                        {"settings", s.settings.animation}, {"level pass", s.levelInfo.levelPass}};
  for (const Case& c : cases) {
    // Going out first checks that Out also works on a panel that has not been opened by this loop.
    // No callback is passed, so the panel has to hide itself.
    c.panel->Out(nullptr);
    // Six seconds let the way out finish, as the object is switched off by then. After In one
    // second is enough, because the check asks only that the panel is active.
    Run(6);
    EXPECT_FALSE(Active(c.panel->gameObject())) << c.name;
    c.panel->In();
    Run(1);
    EXPECT_TRUE(Active(c.panel->gameObject())) << c.name;
    c.panel->Out(nullptr);
    Run(6);
    EXPECT_FALSE(Active(c.panel->gameObject())) << c.name;
  }
  // Every reference the controllers need is set.
  const GameOverController* r = s.results.controller;
  // One joined condition: a single null fails it, but the message does not tell which reference it
  // was.
  EXPECT_TRUE(r->_levelScoreText && r->_highScoreText && r->_levelProgress && r->_levelProgressText &&
              r->_currentLevelText && r->_levelGemText && r->_doubleLevelGemText && r->_mainMenuController &&
              r->_failScorePanel && r->_passScorePanel && r->_crownPanel && r->_collectGemAnimation &&
              r->_prizeSlider && r->_happyPrizeLabel && r->_doubleEarnBtn && r->_prizeStartBtn && r->_prizeController &&
              r->_uiRestartEvent);
  const LevelInfoController* d = s.levelInfo.controller;
  EXPECT_TRUE(d->_playingPanel && d->_pausePanel && d->scoreText && d->levelProgress && d->currentLevelProgressText &&
              d->bossAppearAnimCtrler && d->_adsResurrectAnimationController && d->_gameOverAnimationController &&
              d->_levelInfoAnimationController && d->_petCoolDownProgress);
  // The two places other parts of play fill are there by name.
  EXPECT_EQ(s.levelInfo.powerUpTimerSlot->gameObject()->name(), LevelInfoScreen::kPowerUpTimerSlot);
  EXPECT_EQ(s.levelInfo.petGaugeSlot->gameObject()->name(), LevelInfoScreen::kPetGaugeSlot);
}

/// The screens' little animations play every time a screen opens, not only the first time.
TEST_F(FrontEndFlowTest, TheScreensAnimateEachTimeTheyOpen) {
  struct Case {
    const char* name;
    BaseAnimationController* panel;
  };
  const Case cases[] = {{"menu", s.menu.animation}, {"results", s.results.animation}, {"revive", s.revive.animation}};
  // Counts the scale animations under the root that are in progress now. IsActive adds 0 or 1 for
  // each.
  auto running = [](engine::GameObject* root) {
    int count = 0;
    for (auto* a : root->GetComponentsInChildren<TweenLocalScaleAnimation>()) count += a->tween().IsActive();
    return count;
  };
  for (const Case& c : cases) {
    // The second opening is the point: an animation started only when its object is first created
    // would pass opening 0 and fail opening 1.
    for (int opening = 0; opening < 2; ++opening) {
      c.panel->In();
      // Looks early, while even a short animation that plays once is still under way.
      Run(0.1f);
      EXPECT_GT(running(c.panel->gameObject()), 0) << c.name << " opening " << opening;
      c.panel->Out(nullptr);
      Run(6);
    }
  }
}

// Up to 99,999 the score is written in full with a comma. From 100,000 on it is given in thousands
// with two decimals, so 100000 / 1000 becomes "100.00k".
TEST(LevelInfoFormats, ScoreAndPercentageLeft) {
  EXPECT_EQ(LevelInfoController::FormatScore(0), "0");
  EXPECT_EQ(LevelInfoController::FormatScore(99999), "99,999");
  EXPECT_EQ(LevelInfoController::FormatScore(100000), "100.00k");
  // Whole kills of 100, as the level stores them (single precision): exact percentages.
  for (int kills = 0; kills <= 100; ++kills) {
    // In single precision 1 - kills / 100 can land just beside a whole hundredth. Cutting off the
    // decimals could then show one percent too few, so all 101 values are tried.
    const float progress = static_cast<float>(kills) / 100.0f;
    EXPECT_EQ(LevelInfoController::PercentLeft(1.0f - progress), 100 - kills) << kills << " kills";
  }
  // 1 - 0.333 leaves 66.7 percent, shown as 67. The next two inputs would give -50 and 150 and are
  // held to 0 and 100.
  EXPECT_EQ(LevelInfoController::PercentLeft(1.0f - 0.333f), 67);
  EXPECT_EQ(LevelInfoController::PercentLeft(-0.5f), 0);
  EXPECT_EQ(LevelInfoController::PercentLeft(1.5f), 100);
}

TEST_F(FrontEndFlowTest, TheDisplayPulsesOncePerBurstAndPausesOnce) {
  LevelInfoController* d = s.levelInfo.controller;
  s.levelInfo.animation->In();
  d->ResetForNewLevel();
  EXPECT_EQ(s.levelInfo.score->text(), "0");
  EXPECT_EQ(s.levelInfo.percent->text(), "100%");
  // The score is written once a frame, after the frame's hits, however many there were.
  auto frame = [&] { engine.RunFrames(1, kDt); };
  session.IncreaseScore(2);
  session.IncreaseScore(3);
  EXPECT_TRUE(d->pulsing());
  EXPECT_EQ(s.levelInfo.score->text(), "0");
  frame();
  EXPECT_EQ(s.levelInfo.score->text(), "5");
  Run(0.1f);
  session.IncreaseScore(5);  // inside the pulse: the text only
  frame();
  EXPECT_EQ(s.levelInfo.score->text(), "10");
  Run(1.0f);
  EXPECT_FALSE(d->pulsing());
  level.SetSmallEnemiesKilledCount(40);
  EXPECT_EQ(s.levelInfo.percent->text(), "60%");
  // A long score keeps to its place between the pause button and the wallet; a short one is
  // back at full size.
  const int full = s.levelInfo.score->fontSize();
  const float room = s.levelInfo.score->rectTransform()->rect().width;
  session.IncreaseScore(99989);
  frame();
  EXPECT_EQ(s.levelInfo.score->text(), "99,999");
  EXPECT_LT(s.levelInfo.score->fontSize(), full);
  EXPECT_LE(s.levelInfo.score->preferredWidth(), room);
  SessionStats::onScoreChanged.Raise(7);
  frame();
  EXPECT_EQ(s.levelInfo.score->fontSize(), full);

  d->OnPause();
  d->OnPause();
  EXPECT_EQ(engine.timeScale(), 0.0f);
  EXPECT_FALSE(d->_playingPanel->activeSelf());
  EXPECT_TRUE(d->_pausePanel->activeSelf());
  d->OnResume();
  EXPECT_EQ(engine.timeScale(), 1.0f);
  EXPECT_TRUE(d->_playingPanel->activeSelf());
  EXPECT_FALSE(d->_pausePanel->activeSelf());
}

TEST_F(FrontEndFlowTest, GameOverOpensTheReviveOnceThenTheResults) {
  // The flag decides where game over leads: false opens the revive, true goes straight to the
  // results. Exactly one of the two may be open.
  for (bool secondChanceUsed : {false, true}) {
    session.secondChanceUsed = secondChanceUsed;
    s.levelInfo.animation->In();
    Run(1);
    s.levelInfo.controller->OnGameOver();
    Run(1);
    EXPECT_FALSE(Active(s.levelInfo.root));
    EXPECT_EQ(Active(s.revive.root), !secondChanceUsed);
    EXPECT_EQ(Active(s.results.root), secondChanceUsed);
    // Both are switched off directly, without their way out, so that the next pass starts with
    // neither on screen.
    s.revive.root->SetActive(false);
    s.results.root->SetActive(false);
  }
}

TEST_F(FrontEndFlowTest, TheReviveCountsDownOrRevivesOnAReward) {
  EndLevel(30, LevelResult::Lost, 0);
  // No press: after the four seconds the results come in, the circle empty.
  s.revive.animation->In();
  // The four seconds of the countdown plus time for the revive to leave and the results to arrive.
  Run(5.5f);
  EXPECT_TRUE(Active(s.results.root));
  EXPECT_FALSE(Active(s.revive.root));
  EXPECT_FLOAT_EQ(s.revive.controller->_circle->fillAmount(), 0.0f);
  EXPECT_EQ(secondChances, 0);
  // A reward arriving now is too late: nothing is continued.
  s.revive.controller->OnSurrectButtonClick();
  sdk->Earn();
  Run(0.5f);
  EXPECT_EQ(secondChances, 0);
  // Hidden by hand, so that the check further down that the results stay closed is not met by this
  // first opening.
  s.results.root->SetActive(false);

  // A reward at 2.5 s: the next frame grants the second chance and the display comes back.
  s.revive.animation->In();
  Run(2.5f);
  // The press only asks for the ad; the reward comes separately from Earn. Both happen within the
  // countdown.
  s.revive.revive->Invoke();
  sdk->Earn();
  // The entry button is gone before any frame runs, so it cannot be pressed again while the second
  // chance is being granted.
  EXPECT_FALSE(s.revive.controller->_entryButton->activeSelf());
  engine.RunFrames(1, kDt);
  EXPECT_EQ(secondChances, 1);
  // 2.5 s and 2 s together pass the four-second mark. A countdown still running after the reward
  // would have opened the results by now.
  Run(2);
  EXPECT_TRUE(Active(s.levelInfo.root));
  EXPECT_FALSE(Active(s.results.root));
  // The last ad asked for must carry the key of the revive button's placement.
  EXPECT_EQ(sdk->adKeys.back(), "Lose_Alive_Button");
}

TEST_F(FrontEndFlowTest, ResultsPayOnceAndGoBackToTheMenu) {
  struct Case {
    const char* name;
    int64_t gems;
    LevelResult result;
    int64_t paid;
    bool nextLevelFace;
  };
  // The paid column follows from the gems: the ad doubles 25 to 50, prize 4 turns 30 into 120, and
  // the plain collect pays 10 as it is.
  const Case cases[] = {{"no gems, plain", 0, LevelResult::Lost, 0, false},
                        {"double by ad", 25, LevelResult::Lost, 50, false},
                        {"prize x4", 30, LevelResult::Won, 120, true},
                        {"plain, then a late double", 10, LevelResult::Won, 10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EndLevel(c.result == LevelResult::Won ? 100 : 60, c.result, c.gems);
    // The cases share one balance and one counter, so each is measured by its difference from
    // here.
    const int64_t before = balance();
    const int restartsBefore = restarts;
    // The menu is hidden first; otherwise finding it active at the end would not show that the
    // results had brought it back.
    s.menu.root->SetActive(false);
    s.results.animation->In();
    Run(5);
    const std::string name = c.name;
    if (name == "double by ad") {
      s.results.doubleCollect->onClick.Invoke();
      sdk->Earn();
    } else if (name == "prize x4") {
      EXPECT_TRUE(Active(s.results.controller->_prizeStartBtn.Get()));
      // The prize is handed in directly, without the reel, so the multiplier is a fixed 4 and not
      // a random draw.
      s.results.controller->OnPrizeResult(4);
      EXPECT_EQ(play().rewardVideoLevelPassed, 0);
    } else {
      s.results.collect->onClick.Invoke();
      // The double is pressed after the plain collect has already been accepted. Its reward must
      // add nothing: 10 gems stay 10, not 20 or 30, and there is still one restart.
      if (name != "no gems, plain") {
        s.results.doubleCollect->onClick.Invoke();
        sdk->Earn();
      }
    }
    Run(6);
    EXPECT_EQ(balance() - before, c.paid);
    // The restart is raised once per result, however many buttons were pressed.
    EXPECT_EQ(restarts, restartsBefore + 1);
    EXPECT_FALSE(Active(s.results.root));
    EXPECT_TRUE(Active(s.menu.root));
    // The menu shows exactly one of its two faces: the next level after a win, the restart after a
    // loss.
    EXPECT_EQ(s.menu.nextLevelFace->activeSelf(), c.nextLevelFace);
    EXPECT_EQ(s.menu.restartFace->activeSelf(), !c.nextLevelFace);
  }
}

TEST_F(FrontEndFlowTest, ThePrizeReelStopsOnItsDrawAndEachCycleHoldsTheBag) {
  PrizeController* reel = s.prizeReel.controller;
  std::vector<int> results;
  for (int spin = 0; spin < 6; ++spin) {
    int got = -1, calls = 0;
    reel->gemsToMultiply = 1000;
    reel->Show([&](int32_t m) {
      got = m;
      ++calls;
    });
    // Before the spin the slots promise nothing and no win is told.
    for (const auto& text : reel->_texts) EXPECT_EQ(text->text(), "?");
    EXPECT_EQ(reel->_wonText->text(), "");
    s.prizeReel.spin->onClick.Invoke();
    sdk->Earn();
    ASSERT_EQ(reel->state(), PrizeController::State::PlayPrizeAnimaion);
    for (int i = 0; i < 64 * 60 && reel->state() == PrizeController::State::PlayPrizeAnimaion; ++i)
      engine.RunFrames(1, kDt);
    ASSERT_EQ(reel->state(), PrizeController::State::End);
    // The slot at the centre shows the drawn multiplier.
    for (size_t i = 0; i < reel->_items.size(); ++i) {
      if (reel->_items[i]->anchoredPosition().y != 0.0f) continue;
      EXPECT_NE(reel->_texts[i]->text().find(std::to_string(reel->currentPrize())), std::string::npos);
    }
    // The win is told in gems, written as the game writes numbers.
    EXPECT_NE(reel->_wonText->text().find(std::to_string(reel->currentPrize()) + ",000"), std::string::npos)
        << reel->_wonText->text();
    Run(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, reel->currentPrize());
    results.push_back(got);
  }
  std::sort(results.begin(), results.end());
  EXPECT_EQ(results, (std::vector<int>{2, 3, 3, 4, 4, 5}));

  // Closed at once: 0, once; a reward after the close spins nothing.
  int got = -1, calls = 0;
  reel->Show([&](int32_t m) {
    got = m;
    ++calls;
  });
  s.prizeReel.spin->onClick.Invoke();
  s.prizeReel.close->onClick.Invoke();
  Run(2);
  sdk->Earn();
  Run(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(got, 0);
  EXPECT_EQ(reel->state(), PrizeController::State::Wait);
}

TEST_F(FrontEndFlowTest, TheMenuShowsTheBestAndCountsFinishedGames) {
  play().highScore = HighScoreEntry(12345, "1", "1");
  // Switched off and on because the menu reads the record when it is enabled; changing the record
  // alone is not expected to refresh the texts.
  s.menu.root->SetActive(false);
  s.menu.root->SetActive(true);
  MainMenuController* m = s.menu.controller;
  EXPECT_EQ(m->_highScoreText->text(), "12345");
  EXPECT_TRUE(m->_highScorePanel->activeSelf());
  // Measured with the label's own font, size and style, because the image beside it is moved left
  // by exactly this width. Any other measure would shift the expected x.
  const int width = StringExtensions::CalculateTextLength(
      "12345", *m->_highScoreText->font(), m->_highScoreText->fontSize(), m->_highScoreText->fontStyle());
  EXPECT_FLOAT_EQ(m->_theBestImage->rectTransform()->anchoredPosition().x, m->_theBestStartX - width);
  EXPECT_EQ(m->_currentLevelText->text(), "Level 3");
  play().highScore = HighScoreEntry(0, "1", "1");
  s.menu.root->SetActive(false);
  s.menu.root->SetActive(true);
  EXPECT_FALSE(m->_highScorePanel->activeSelf());

  play().currentLevel = 8;
  // Four calls leave the first counter at 3 and the ad counter at 2, so neither is a plain count
  // of the calls.
  for (int game = 1; game <= 4; ++game) m->ShowNextLevel();
  EXPECT_EQ(play().firstTimeGamePlayed, 3);
  EXPECT_EQ(play().interactionAdsCounter, 2);
  EXPECT_EQ(m->_nextLevelText->text(), "Next: level 8");
  // The cleared level is the one before the current: with currentLevel at 8 the text names 7.
  EXPECT_EQ(m->_lastLevelText->text(), "Level 7 cleared!");
}

/// A screen staged by name at start, with the player at level 5.
class StagedScreenTest : public FrontEndFlowTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ScreenStaging::requested = GetParam();
    FrontEndFlowTest::SetUp();
    play().currentLevel = 5;
  }
  void TearDown() override {
    ScreenStaging::requested.clear();
    FrontEndFlowTest::TearDown();
  }
};

TEST_P(StagedScreenTest, AWonLevelIsThePlayersLevel) {
  Run(1);
  const std::string cleared = GetParam() == std::string("main-menu-next")
                                  ? s.menu.controller->_lastLevelText->text()
                                  : s.results.controller->_currentPassLevelText->text();
  EXPECT_EQ(cleared, "Level 5 cleared!");
  EXPECT_EQ(play().currentLevel, 6);
  EXPECT_EQ(level.levelNumber(), 5);
}

INSTANTIATE_TEST_SUITE_P(Names, StagedScreenTest, ::testing::Values("results-won", "main-menu-next"));

TEST_F(FrontEndFlowTest, TheGuideOpensTheUpgradesAtOnceAndBuysTheFirstFireRateLevel) {
  struct Case {
    const char* name;
    int fireRateLevel;
    int64_t gems;
    const char* price;
    bool bought;
  };
  // Prices from the curve: 1 gem at level 0, 3 at level 1; with too few gems the press buys nothing.
  const Case cases[] = {
      {"first level", 0, 5, "1", true}, {"second level", 1, 3, "3", true}, {"too few", 1, 2, "3", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Needed before Build, which makes no guide at all when the record says 1.
    play().guide = 0;
    WeaponProfile::instance()->fireRateLevel = c.fireRateLevel;
    SetBalance(c.gems);
    // A second flow beside the fixture's own, because the guide is made from the record as it
    // stands at Build.
    FrontEndFlow::Screens flow = FrontEndFlow::Build(engine, {});
    GuideController* guide = flow.guide.controller;
    ASSERT_NE(guide, nullptr);
    // Finishing destroys the guide, after which the plain pointer must not be used. This reference
    // turns false instead and can be asked safely.
    engine::Ref<GuideController> alive = guide;
    guide->gameObject()->SetActive(true);
    EXPECT_EQ(guide->fireRatePriceText->text(), c.price);
    Run(1);

    guide->OnClickUpgradeEntryButton();
    // No frame has run since the press: the menu goes and the upgrades come within the same call.
    EXPECT_FALSE(flow.menu.root->activeSelf());
    EXPECT_TRUE(flow.betweenLevels.upgrades.root->activeSelf());
    Run(1);
    EXPECT_EQ(flow.betweenLevels.upgrades.animation->state(), UpgradeAnimationController::State_E::InEnd);

    const int commits = Commits();
    // With 5 gems at price 1 this leaves level 1 and 4 gems; with 3 at price 3, level 2 and none.
    // With 2 at price 3 level and gems stay, yet the guide still ends.
    guide->OnGuideFinished();
    EXPECT_EQ(WeaponProfile::instance()->fireRateLevel, c.fireRateLevel + (c.bought ? 1 : 0));
    EXPECT_EQ(balance(), c.gems - (c.bought ? std::stoi(c.price) : 0));
    // Expected in the case without a purchase too, since the finished guide has to be stored
    // either way.
    EXPECT_GT(Commits(), commits);
    Run(0.1f);
    EXPECT_FALSE(alive);
    // Restarting before the check shows that the finished mark was saved and not only set in
    // memory.
    Restart();
    EXPECT_EQ(play().guide, 1);
  }
}

TEST_F(FrontEndFlowTest, NoGuideIsBuiltOnceItIsDone) {
  play().guide = 1;
  FrontEndFlow::Screens flow = FrontEndFlow::Build(engine, {});
  // Both handles are null when no guide was made, so users of the flow must test them before use.
  EXPECT_EQ(flow.guide.controller, nullptr);
  EXPECT_EQ(flow.guide.upgradeStep, nullptr);
}

}  // namespace

namespace {

TEST_F(FrontEndFlowTest, TheSoundSwitchsIconShowsItsState) {
  GameSettings::Load();
  s.settings.animation->In();
  Run(0.5f);
  engine::Transform* icon = s.settings.root->transform().Find("Content/SoundRow/Icon");
  ASSERT_NE(icon, nullptr);
  engine::Text* glyph = icon->gameObject()->GetComponentInChildren<engine::Text>();
  ASSERT_NE(glyph, nullptr);
  const bool before = GameSettings::instance()->soundFxOn;
  const std::string shownBefore = glyph->text();
  s.settings.controller->_audioBtn->Invoke();
  Run(0.5f);
  ASSERT_NE(GameSettings::instance()->soundFxOn, before);
  EXPECT_NE(glyph->text(), shownBefore);
  s.settings.controller->_audioBtn->Invoke();
  Run(0.5f);
  EXPECT_EQ(glyph->text(), shownBefore);
}

}  // namespace

namespace {

TEST_F(FrontEndFlowTest, TheMenusTitleBlockGivesWayToTheUpgradeSheetOverIt) {
  Run(1);
  auto* tip = s.menu.startGameTip->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(tip, nullptr);
  EXPECT_FLOAT_EQ(tip->alpha(), 1.0f);
  s.betweenLevels.upgrades.show(0);
  Run(1);
  EXPECT_TRUE(s.menu.root->activeSelf()) << "the sheet comes in over the menu";
  EXPECT_FLOAT_EQ(tip->alpha(), 0.0f);
  s.betweenLevels.upgrades.close->Invoke();
  Run(1);
  EXPECT_FLOAT_EQ(tip->alpha(), 1.0f);
}

}  // namespace

namespace {

TEST_F(FrontEndFlowTest, TheWalletStaysInViewOnTheScreensWhereGemsAreSpentOrEarned) {
  struct Case {
    const char* screen;
    engine::Button* button;
    engine::GameObject* root;
  };
  const Case cases[] = {{"upgrades", s.menu.upgrades, s.betweenLevels.upgrades.root},
                        {"store", s.menu.store, s.betweenLevels.store.root},
                        {"sign-in", s.menu.signIn, s.betweenLevels.signIn.root}};
  engine::RectTransform* wallet = engine::RectTransform::Of(s.wallet.wallet->gameObject());
  const glm::vec2 shown = UiStyle::Current().layout.wallet.shown;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    if (!s.menu.root->activeSelf()) s.menu.animation->In();
    Run(1.5f);
    ASSERT_TRUE(s.menu.root->activeSelf());
    c.button->Invoke();
    Run(2);
    ASSERT_TRUE(c.root->activeSelf());
    EXPECT_NEAR(wallet->anchoredPosition().x, shown.x, 1.0f);
    EXPECT_NEAR(wallet->anchoredPosition().y, shown.y, 1.0f);
    // Back to the menu for the next one.
    if (auto* panel = c.root->GetComponent<BaseAnimationController>()) panel->Out(s.menu.root);
    Run(2);
  }
}

}  // namespace
