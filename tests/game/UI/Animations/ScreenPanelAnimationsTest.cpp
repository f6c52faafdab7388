#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "Database/Gameplay.h"
#include "UI/Animations/GameOverAnimationController.h"
#include "UI/Animations/GemBarLink.h"
#include "UI/Animations/LevelInfoAnimationController.h"
#include "UI/Animations/LevelPassAnimationController.h"
#include "UI/Animations/MainMenuAnimationController.h"
#include "UI/Animations/SettingAnimationController.h"
#include "UI/Animations/StoreAnimationController.h"
#include "UI/Animations/UpgradeAnimationController.h"
#include "UI/Gems/LevelGemBar.h"
#include "UserData/IncomeProfile.h"
#include "UserData/PetInfo.h"
#include "UserData/PetProfile.h"
#include "UserData/PlayData.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/core/Template.h"
#include "engine/storage/MemoryPrefStore.h"
#include "engine/tween/Ease.h"
#include "support/PanelTestScene.h"

namespace {

using paneltest::PanelScene;
using uitest::ExpectNear;

class ScreenPanelTest : public PanelScene {
 protected:
  void SetUp() override {
    PanelScene::SetUp();
    // The hooks are static and capture this fixture, so they must be removed before it is
    // destroyed.
    GemBarLink::in = [this](float delay) { gemBarCalls.push_back({true, delay}); };
    GemBarLink::out = [this](float delay) { gemBarCalls.push_back({false, delay}); };
  }
  void TearDown() override {
    // Cleared before the scene comes down, so that nothing happening during teardown can reach the
    // recorder.
    GemBarLink::in = nullptr;
    GemBarLink::out = nullptr;
    PanelScene::TearDown();
  }
  /// A child element of a panel at a position.
  engine::RectTransform* Child(const char* name, BaseAnimationController* panel, glm::vec2 at) {
    return Element(name, panel->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at);
  }

  std::vector<std::pair<bool, float>> gemBarCalls;  // (in?, delay)
};

TEST_F(ScreenPanelTest, LevelInfoSlidesItsElementsInAndOutStaggered) {
  // No opacity group here: this panel's finish comes from its element moves, not from a canvas
  // fade.
  auto* panel = Panel<LevelInfoAnimationController>("LevelInfo", false);
  auto* next = Panel<LevelInfoAnimationController>("Next", false);
  // The position given at creation is the resting place that In returns to. The ended position is
  // where the element waits while the panel is out.
  auto* pause = Child("pause", panel, {400, 800});
  auto* progress = Child("progress", panel, {0, 850});
  panel->_pauseBtn = pause;
  panel->_pauseBtnEndedPosition = {400, 1100};
  panel->_progress = progress;
  panel->_progressEndedPosition = {0, 1100};
  int finished = 0;
  panel->inFinishAction = [&] { ++finished; };

  panel->In();
  // In puts the elements at their ended positions immediately, before any time passes, so they
  // cannot flash at their resting places first.
  ExpectNear(pause->anchoredPosition(), {400, 1100});
  ExpectNear(progress->anchoredPosition(), {0, 1100});
  Run(0.42f);  // the progress bar is home; the pause button, 0.05 s later, not yet
  ExpectNear(progress->anchoredPosition(), {0, 850});
  EXPECT_EQ(finished, 0);
  // At 0.47 s the delayed button has finished too (0.05 + 0.4 = 0.45 s). The finish action waits
  // for this last element.
  Run(0.05f);
  ExpectNear(pause->anchoredPosition(), {400, 800});
  EXPECT_EQ(finished, 1);

  panel->Out(next->gameObject());
  // One call in total after both In and Out shows that this panel's In leaves the gem bar alone
  // and its Out sends it away.
  ASSERT_EQ(gemBarCalls.size(), 1u);
  EXPECT_FALSE(gemBarCalls[0].first);
  Run(0.5f);
  ExpectNear(pause->anchoredPosition(), {400, 1100});
  ExpectNear(progress->anchoredPosition(), {0, 1100});
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(next->gameObject()->activeSelf());
}

TEST_F(ScreenPanelTest, LevelPassLeavesForTheGameOverPanelAfterItsWaitOnGameTime) {
  auto* panel = Panel<LevelPassAnimationController>("LevelPass");
  auto* gameOver = Panel<CanvasGroupAnimationController>("GameOver");
  auto* score = Child("score", panel, {0, 0});
  panel->_scorePanel = score;
  panel->_scorePanelEndPosition = {0, 1200};
  panel->_gameOverPanel = gameOver->gameObject();
  // Switched off first so that In has to switch it on. The component stays enabled through the
  // wait and is disabled when the panel starts to leave.
  panel->SetEnabled(false);
  int arrived = 0;
  panel->_onInFinished.Add([&] { ++arrived; });

  panel->In();
  EXPECT_TRUE(panel->enabled());
  ExpectNear(score->anchoredPosition(), {0, 1200});
  // The arrival event belongs to the score panel's slide and comes well before the panel leaves by
  // itself; no test code calls Out here.
  Run(0.5f);
  EXPECT_EQ(arrived, 1);
  ExpectNear(score->anchoredPosition(), {0, 0});

  engine.SetTimeScale(0.0f);
  Run(5.0f);  // the wait runs on game time
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  engine.SetTimeScale(1.0f);
  // The paused 5 s count for nothing, so this is 0.5 + 2.45 = 2.95 s. An alpha of exactly 1 shows
  // that the fade out has not begun.
  Run(2.45f);  // 2.95 s of game time
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->_canvasGroup->alpha(), 1.0f);
  // At 3.05 s of game time the wait is over and the panel is leaving; another 0.45 s covers the
  // 0.4 s exit.
  Run(0.1f);
  EXPECT_FALSE(panel->enabled());
  Run(0.45f);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  ExpectNear(score->anchoredPosition(), {0, 1200});
  EXPECT_TRUE(gameOver->gameObject()->activeSelf());
}

TEST_F(ScreenPanelTest, APopUpShrinksItsContentBeforeItFadesAndTheNextComesAfterBoth) {
  auto* popup = Panel<SettingAnimationController>("Setting");
  auto* next = Panel<CanvasGroupAnimationController>("Next");
  auto* content = Child("content", popup, {0, 0});
  popup->_contentPanel = content;
  popup->In();
  // Scale and alpha are both zeroed inside In, then grow side by side, since 0.45 s is enough for
  // both.
  EXPECT_FLOAT_EQ(content->transform().localScale().x, 0.0f);
  EXPECT_FLOAT_EQ(popup->_canvasGroup->alpha(), 0.0f);
  Run(0.45f);
  EXPECT_FLOAT_EQ(content->transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(popup->_canvasGroup->alpha(), 1.0f);

  popup->Out(next->gameObject());
  Run(0.3f);
  EXPECT_FLOAT_EQ(popup->_canvasGroup->alpha(), 1.0f);  // still shrinking; no fade yet
  // At 0.45 s the shrink is complete and the fade has only just started, because the two run one
  // after the other on the way out.
  Run(0.15f);
  EXPECT_FLOAT_EQ(content->transform().localScale().x, 0.0f);
  // At 0.65 s the fade is about 0.25 s old, an alpha near 0.4. The whole exit needs about 0.8 s,
  // so the next panel is still hidden here and appears by 0.9 s.
  Run(0.2f);
  EXPECT_GT(popup->_canvasGroup->alpha(), 0.2f);
  EXPECT_LT(popup->_canvasGroup->alpha(), 0.8f);
  EXPECT_FALSE(next->gameObject()->activeSelf());
  Run(0.25f);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_TRUE(next->gameObject()->activeSelf());
}

TEST_F(ScreenPanelTest, StoreFadesItsBackgroundLinearlyWhileTheElementsMoveWithTheEase) {
  auto* store = Panel<StoreAnimationController>("Store", false);
  auto* back = Child("back", store, {-400, 800});
  auto* title = Child("title", store, {0, 800});
  auto* content = Child("content", store, {0, 0});
  // The content is animated through its upper offset and not its position, so this value is the
  // resting state that In must restore.
  content->SetOffsetMax({500, 600});
  engine::GameObject* bgObject = Child("background", store, {0, 0})->gameObject();
  auto* background = bgObject->AddComponent<engine::Image>();
  store->_backBtn = back;
  store->_backBtnEndPosition = {-400, 1100};
  store->_storeTitle = title;
  store->_storeTitleEndPosition = {0, 1100};
  store->_content = content;
  store->_contentEndOffsetMax = {500, -1400};
  store->_background = background;
  // An ease that differs clearly from linear halfway through, so the test can tell which curve
  // drives which element.
  store->_easeType = engine::Ease::QuadIn;

  store->In();
  EXPECT_FLOAT_EQ(background->color().a, 0.0f);
  ExpectNear(content->offsetMax(), {500, -1400});
  // In alone makes one call, asking for the gem bar to come in with the same 0.05 s delay as the
  // title.
  ASSERT_EQ(gemBarCalls.size(), 1u);
  EXPECT_TRUE(gemBarCalls[0].first);
  EXPECT_FLOAT_EQ(gemBarCalls[0].second, 0.05f);
  Run(0.25f);  // 0.2 s into the title's delayed quad-in move, 0.25 s into the linear fade
  // The fade has no delay: 0.25 / 0.4 = 0.625. The title is at 0.2 / 0.4 = 0.5 of its move, which
  // quad-in turns into 0.25, so it has covered 75 of its 300 units and stands near 1025.
  EXPECT_NEAR(background->color().a, 0.625f, 0.03f);
  EXPECT_NEAR(title->anchoredPosition().y, 1100.0f - 300.0f * 0.25f, 8.0f);
  Run(0.25f);
  ExpectNear(title->anchoredPosition(), {0, 800});
  ExpectNear(back->anchoredPosition(), {-400, 800});
  ExpectNear(content->offsetMax(), {500, 600});
  EXPECT_FLOAT_EQ(background->color().a, 1.0f);

  // Out accepts null as the next panel: the store still plays its exit in full and hides itself.
  store->Out(nullptr);
  Run(0.5f);
  EXPECT_FLOAT_EQ(background->color().a, 0.0f);
  ExpectNear(content->offsetMax(), {500, -1400});
  EXPECT_FALSE(store->gameObject()->activeSelf());
}

/// The results panel with its five parts, each with an opacity group.
class ResultsPanelTest : public ScreenPanelTest {
 protected:
  void SetUp() override {
    ScreenPanelTest::SetUp();
    // The gem bar is a separate object and is not handed to the panel in this fixture, though its
    // gem count decides how far the chain goes.
    engine::GameObject* barObject = engine.CreateObject("LevelGemBar");
    gemBar = barObject->AddComponent<LevelGemBar>();
    panel = Panel<GameOverAnimationController>("Results");
    score = Child("score", panel, {0, 1300});
    panel->_scorePanel = score;
    // The roles are reversed compared with the other screens: the end position is where In brings
    // the score panel, and Out returns it to its starting place at 1300.
    panel->_scorePanelEndPosition = {0, 300};
    engine::GameObject* label = Child("levelScore", panel, {0, 0})->gameObject();
    panel->_levelScoreText = label->AddComponent<engine::Text>();
    // The label grows to this scale, not to 1, so the tests compare against 1.5.
    panel->_levelScoreEndLocalscale = glm::vec3(1.5f);
    highScore = Part("highScore");
    panel->_highScorePanel = highScore;
    collect = Part("collect");
    panel->_normalCollectBtn = collect->AddComponent<engine::Button>();
    doubleCollect = Part("double");
    panel->_doubleCollectAndPrizeStartPanel = doubleCollect;
    prize = Part("prize");
    panel->_prizeProgressPanel = prize;
    panel->_scorePanelInFinishEvent.Add([this] { ++scoreArrived; });
  }
  engine::GameObject* Part(const char* name) {
    engine::GameObject* go = Child(name, panel, {0, 0})->gameObject();
    // The group is needed because the chain reveals a part by fading it. Starting at 0 means that
    // a later alpha of 1 was produced by the chain.
    go->AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
    return go;
  }
  // Works for objects made by Part; without an opacity group the lookup would have nothing to read
  // from.
  static float Alpha(engine::GameObject* go) { return go->GetComponent<engine::CanvasGroup>()->alpha(); }
  engine::GameObject* Label() const { return panel->_levelScoreText->gameObject(); }

  LevelGemBar* gemBar = nullptr;
  GameOverAnimationController* panel = nullptr;
  engine::RectTransform* score = nullptr;
  engine::GameObject *highScore = nullptr, *collect = nullptr, *doubleCollect = nullptr, *prize = nullptr;
  int scoreArrived = 0;
};

TEST_F(ResultsPanelTest, TheChainShowsEachPartAfterThePreviousAndAllWithGems) {
  // A count above zero lets the chain continue past the collect button.
  gemBar->CollectGem(7);
  panel->In();
  // In deactivates the later parts straight away, so they cannot be seen or pressed before their
  // turn.
  EXPECT_FALSE(Label()->activeSelf());
  EXPECT_FALSE(highScore->activeSelf());
  // By now step 1 has ended and step 2 has begun, which is why the label is already active while
  // the high score is not. The same pattern repeats at 0.9 s with the high score and the collect
  // button.
  Run(0.45f);  // step 1: the score panel arrives
  ExpectNear(score->anchoredPosition(), {0, 300});
  EXPECT_EQ(scoreArrived, 1);
  EXPECT_TRUE(Label()->activeSelf());
  EXPECT_FALSE(highScore->activeSelf());
  Run(0.45f);  // step 2: the label grows
  EXPECT_NEAR(Label()->transform().localScale().x, 1.5f, 1e-4);
  EXPECT_TRUE(highScore->activeSelf());
  EXPECT_FALSE(collect->activeSelf());
  Run(1.4f);  // steps 3 to 6
  for (engine::GameObject* part : {highScore, collect, doubleCollect, prize}) {
    EXPECT_TRUE(part->activeSelf()) << part->name();
    EXPECT_FLOAT_EQ(Alpha(part), 1.0f) << part->name();
  }
  EXPECT_EQ(scoreArrived, 1);

  panel->Out(nullptr);
  // The exit is not a chain: the four parts fade and the score panel moves at the same time, so
  // 0.45 s is enough for everything.
  Run(0.45f);
  for (engine::GameObject* part : {highScore, collect, doubleCollect, prize}) EXPECT_FLOAT_EQ(Alpha(part), 0.0f);
  ExpectNear(score->anchoredPosition(), {0, 1300});
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(panel->_canvasGroup->alpha(), 1.0f);           // not faded before it goes
  EXPECT_NEAR(Label()->transform().localScale().x, 1.5f, 1e-4);  // the label stays
}

TEST_F(ResultsPanelTest, WithNoGemsTheChainStopsAfterTheCollectButton) {
  panel->In();
  // The full chain is complete within 2.3 s in the test above, so after 3 s a part that is still
  // hidden was skipped and is not merely late.
  Run(3.0f);
  EXPECT_TRUE(collect->activeSelf());
  EXPECT_FLOAT_EQ(Alpha(collect), 1.0f);
  EXPECT_FALSE(doubleCollect->activeSelf());
  EXPECT_FALSE(prize->activeSelf());
}

/// The main menu on fresh profiles in memory.
class MainMenuTest : public ScreenPanelTest {
 protected:
  void SetUp() override {
    ScreenPanelTest::SetUp();
    // Sets the fire rate cap to 3, the value the price table and the default levels below rely on.
    // It is chosen before the profiles load and before the menu exists.
    Gameplay::Choose(std::make_shared<Gameplay>(Gameplay::FromJsonText(R"({"maxFireRateLevel": 3})", "test")));
    PlayData::Load();
    WeaponProfile::Load();
    IncomeProfile::Load();
    PetProfile::Load();
    menu = Panel<MainMenuAnimationController>("MainMenu", false);
    logo = Child("logo", menu, {0, 600});
    topLeft = Child("topLeft", menu, {-400, 850});
    bottom = Child("bottom", menu, {0, -800});
    // Created outside the menu, so it stays a separate object whose active flag the tests can read
    // while the menu itself is hidden.
    mask = Element("mask")->gameObject();
    mask->SetActive(false);
    menu->_logo = logo;
    menu->_logoEndPosition = {0, 1200};
    menu->_topLeftBtnPanel = topLeft;
    menu->_topLeftBtnPanelEndPosition = {-700, 850};
    menu->_bottomButtonPanel = bottom;
    menu->_bottomButtonEndPosition = {0, -1200};
    menu->_maskPanel = mask;
    // Both callbacks write to one list, so their order is recorded along with the tab index.
    menu->showUpgrade = [this](int tab) { upgradeCalls.push_back("show " + std::to_string(tab)); };
    menu->hideUpgradeGuide = [this](int tab) { upgradeCalls.push_back("hide " + std::to_string(tab)); };
    // Every price out of reach of the starting gem, unless a test lowers one.
    WeaponProfile::instance()->fireRateLevel = 3;
    // Fire rate is blocked by its cap instead of its price; the others sit at level 10, which
    // costs 21.
    WeaponProfile::instance()->firePowerLevel = 10;
    IncomeProfile::instance()->gemLevel = 10;
    IncomeProfile::instance()->offlineIncomeLevel = 10;
    PetInfo* pet = PetProfile::instance()->GetPetInfoById(PetProfile::instance()->activePetId);
    pet->abilityUpgradeValue1 = 10;
    pet->abilityUpgradeValue2 = 10;
  }
  void TearDown() override {
    Gameplay::Choose(nullptr);
    // Runs whatever is still queued for the main thread, so it cannot carry over into the next
    // test.
    engine::MainThread::RunPending();
    ScreenPanelTest::TearDown();
  }
  // Looks up the active pet on each call and assumes that it exists in the profile.
  PetInfo& Pet() { return *PetProfile::instance()->GetPetInfoById(PetProfile::instance()->activePetId); }

  std::shared_ptr<engine::MemoryPrefStore> store = std::make_shared<engine::MemoryPrefStore>();
  // Members are constructed before SetUp runs, so the profiles load from this empty store and not
  // from saved data. The store is declared first because the scope object needs it; the clock pair
  // below follows the same order.
  engine::ScopedPrefStore scopedStore{store};
  engine::FakeClock clock{engine::DateTime::FromCivil(2026, 1, 5, 12)};
  engine::ScopedClock scopedClock{&clock};
  MainMenuAnimationController* menu = nullptr;
  engine::RectTransform *logo = nullptr, *topLeft = nullptr, *bottom = nullptr;
  engine::GameObject* mask = nullptr;
  std::vector<std::string> upgradeCalls;
};

TEST_F(MainMenuTest, TheAffordableUpgradeTab) {
  // Prices: level 0 costs 1, level 1 costs 3, level 2 7, level 3 8, level 10 21.
  const struct {
    const char* what;
    int fireRate, firePower, pet1, pet2, offline, gem;
    int64_t gems;
    int tab;
  } cases[] = {
      {"nothing affordable", 3, 10, 10, 10, 10, 10, 1, -1},
      {"fire rate at the cap only", 3, 10, 10, 10, 10, 10, 20, -1},
      {"fire rate below the cap", 2, 10, 10, 10, 10, 10, 20, 0},
      {"fire power", 3, 0, 0, 0, 0, 0, 1, 0},
      {"pet ability 2", 3, 10, 10, 1, 10, 10, 3, 1},
      {"pet ability 1 at any level", 3, 10, 0, 10, 10, 10, 1, 1},
      {"offline income", 3, 10, 10, 10, 1, 10, 3, 2},
      {"gem value", 3, 10, 10, 10, 10, 0, 1, 2},
  };
  for (const auto& c : cases) {
    WeaponProfile::instance()->fireRateLevel = c.fireRate;
    WeaponProfile::instance()->firePowerLevel = c.firePower;
    Pet().abilityUpgradeValue1 = c.pet1;
    Pet().abilityUpgradeValue2 = c.pet2;
    IncomeProfile::instance()->offlineIncomeLevel = c.offline;
    IncomeProfile::instance()->gemLevel = c.gem;
    PlayData::instance()->SetGemBalance(c.gems);
    EXPECT_EQ(menu->CheckGemEnoughForUpgrade(), c.tab) << c.what;
  }
}

TEST_F(MainMenuTest, InSlidesFromTheEndPositionsUnderTheMaskAndOpensTheUpgradesOnlyAfterAnAttempt) {
  PlayData::instance()->SetGemBalance(100);  // enough for the weapon tab
  int finished = 0;
  menu->inFinishAction = [&] { ++finished; };
  menu->In();
  EXPECT_TRUE(mask->activeSelf());
  ExpectNear(logo->anchoredPosition(), {0, 1200});
  EXPECT_TRUE(upgradeCalls.empty());  // no attempt at the current level yet
  ASSERT_EQ(gemBarCalls.size(), 1u);
  EXPECT_TRUE(gemBarCalls[0].first);
  EXPECT_FLOAT_EQ(gemBarCalls[0].second, menu->_delay);
  Run(0.42f);
  ExpectNear(logo->anchoredPosition(), {0, 600});
  EXPECT_TRUE(mask->activeSelf());  // the top-left panel, delayed, is still moving
  Run(0.05f);
  ExpectNear(topLeft->anchoredPosition(), {-400, 850});
  ExpectNear(bottom->anchoredPosition(), {0, -800});
  EXPECT_FALSE(mask->activeSelf());
  EXPECT_EQ(finished, 1);

  menu->gameObject()->SetActive(false);  // disabling puts everything off-screen again
  ExpectNear(logo->anchoredPosition(), {0, 1200});
  ExpectNear(bottom->anchoredPosition(), {0, -1200});

  PlayData::instance()->currentLevelAttempts = 1;
  menu->In();
  EXPECT_EQ(upgradeCalls, (std::vector<std::string>{"show 0", "hide 0"}));
}

TEST_F(MainMenuTest, OutClosesTheUpgradePanelOnlyWhenItIsFullyIn) {
  auto* upgrade = Panel<UpgradeAnimationController>("Upgrade");
  upgrade->_animationPanel = Child("slider", upgrade, {0, 0});
  upgrade->_animationPanelEndedPosition = {0, -1600};
  menu->_upgradeAnimationController = upgrade;
  auto* next = Panel<CanvasGroupAnimationController>("Next");
  // The first round leaves the upgrade panel fully out, so the second can bring it in again and
  // stop partway.
  for (bool fullyIn : {true, false}) {
    menu->In();
    Run(0.5f);
    upgrade->In();
    // Without this wait the upgrade panel is still sliding in when the menu leaves.
    if (fullyIn) Run(0.5f);
    menu->Out(next->gameObject());
    EXPECT_TRUE(mask->activeSelf());
    Run(0.5f);
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_TRUE(next->gameObject()->activeSelf());
    if (fullyIn) {
      EXPECT_EQ(upgrade->state(), UpgradeAnimationController::State_E::OutEnd);
    } else {
      // The slide that was under way carries on to its end, since the menu's Out did not close the
      // panel.
      EXPECT_EQ(upgrade->state(), UpgradeAnimationController::State_E::InEnd);
    }
    // Hidden again so that finding it active in the second round proves a new handover.
    next->gameObject()->SetActive(false);
  }
}

}  // namespace

namespace {

TEST_F(ScreenPanelTest, ACopiedPanelAnimatesItsOwnElements) {
  auto* popup = Panel<SettingAnimationController>("Setting");
  auto* content = Child("content", popup, {0, 0});
  popup->_contentPanel = content;
  // Copies the panel with its child. The copied component's content pointer must then lead to the
  // copied child, or both panels would animate the same element.
  engine::GameObject* copyObject = engine::Instantiate(*popup->gameObject(), &canvasObject->transform(), false);
  auto* copy = copyObject->GetComponent<SettingAnimationController>();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->_contentPanel.Get(), nullptr);
  EXPECT_NE(copy->_contentPanel.Get(), content);
  // A different pointer alone could still belong elsewhere; the parent check ties the content to
  // this copy.
  EXPECT_EQ(copy->_contentPanel->gameObject()->transform().parent(), &copyObject->transform());
  copy->In();
  Run(0.5f);
  EXPECT_FLOAT_EQ(copy->_contentPanel->transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(copy->_canvasGroup->alpha(), 1.0f);
  // Playing the copy must leave the source panel inactive.
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

}  // namespace
