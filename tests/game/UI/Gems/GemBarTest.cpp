#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Tools/AdjustPositionByTextLength.h"
#include "Tools/StringExtensions.h"
#include "UI/Animations/GemBarLink.h"
#include "UI/Gems/CollectGemAnimation.h"
#include "UI/Gems/GemBar.h"
#include "UI/Gems/LevelGemBar.h"
#include "UserData/PlayData.h"
#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/render/Camera.h"
#include "engine/storage/MemoryPrefStore.h"
#include "engine/ui/Text.h"
#include "support/PanelTestScene.h"

namespace {

using paneltest::kDt;
using paneltest::PanelScene;

/// A wallet counter on the canvas with its label, fresh profiles in memory and a camera.
class GemBarTest : public PanelScene {
 protected:
  void SetUp() override {
    PanelScene::SetUp();
    engine::Log::SetStderrEnabled(false);
    PlayData::Load();
    PlayData::instance()->SetGemBalance(500);
    engine::GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
    cam->AddComponent<engine::Camera>()->orthographicSize = 8.0f;
  }
  void TearDown() override {
    engine::MainThread::RunPending();
    engine::Log::SetStderrEnabled(true);
    PanelScene::TearDown();
  }

  /// The wallet, shown at (0, 800), waiting at (0, 1100).
  GemBar* MakeBar() {
    engine::RectTransform* rect = Element("GemBar", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 800});
    engine::GameObject* go = rect->gameObject();
    // The object stays inactive while components are added and fields set, so that activating it
    // at the end finds the bar fully wired.
    go->SetActive(false);
    engine::RectTransform* icon = Element("GemIcon", go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0});
    label = Element("Number", go)->gameObject()->AddComponent<engine::Text>();
    auto* adjuster = go->AddComponent<AdjustPositionByTextLength>(icon, label);
    auto* bar = go->AddComponent<GemBar>();
    // The shown place is the rect's own position, (0, 800); this is the other end of the slide,
    // where the bar already stands when MakeBar returns.
    bar->_endedPosition = {0, 1100};
    bar->_positionAdjuster = adjuster;
    bar->_gemIcon = icon;
    go->SetActive(true);
    return bar;
  }

  // Declaration order matters: the store and the clock come before the scoped objects that install
  // them, so they are destroyed after those have let go.
  std::shared_ptr<engine::MemoryPrefStore> store = std::make_shared<engine::MemoryPrefStore>();
  engine::ScopedPrefStore scopedStore{store};
  engine::FakeClock clock{engine::DateTime::FromCivil(2026, 1, 5, 12)};
  engine::ScopedClock scopedClock{&clock};
  engine::Text* label = nullptr;
};

TEST_F(GemBarTest, StartsOffScreenWithTheBalanceAndSlidesThroughTheLink) {
  GemBar* bar = MakeBar();
  EXPECT_EQ(GemBar::instance(), bar);
  EXPECT_EQ(label->text(), "500");
  auto* rect = engine::RectTransform::Of(bar->gameObject());
  uitest::ExpectNear(rect->anchoredPosition(), {0, 1100});

  // The argument is a delay: 0.1 s of waiting and 0.2 s of sliding, with one frame to spare. Out
  // below has no delay, so 0.2 s and a frame are enough.
  GemBarLink::In(0.1f);
  Run(0.1f + 0.2f + kDt);
  uitest::ExpectNear(rect->anchoredPosition(), {0, 800});
  GemBarLink::Out(0.0f);
  Run(0.2f + kDt);
  uitest::ExpectNear(rect->anchoredPosition(), {0, 1100});

  // A second bar destroys itself; the first stays registered.
  engine::GameObject* other = engine.CreateObject("Other");
  other->AddComponent<GemBar>();
  engine.RunFrames(1, kDt);
  EXPECT_EQ(GemBar::instance(), bar);

  // Destroying the registered bar must also clear the link's two handlers, or a later In would
  // call into a dead object.
  engine::Destroy(bar->gameObject());
  engine.RunFrames(1, kDt);
  EXPECT_EQ(GemBar::instance(), nullptr);
  EXPECT_FALSE(GemBarLink::in);
  EXPECT_FALSE(GemBarLink::out);
  GemBarLink::In(0.0f);  // nothing installed: skipped
}

TEST_F(GemBarTest, SpendsCountDownAndTextIsBrief) {
  GemBar* bar = MakeBar();
  const struct {
    int64_t shown, balance;
    std::vector<int64_t> steps;  // the shown number after each frame
  } cases[] = {
      {500, 497, {499, 498, 497, 497}},  // 3 below: single steps
      {500, 400, {495, 490}},            // up to 100: steps of 5
      {1400, 400, {1350, 1303, 1258}},   // 5 % of the gap above 100
      {500, 600, {500, 500}},            // never counts up by itself
  };
  for (const auto& c : cases) {
    PlayData::instance()->SetGemBalance(c.shown);
    engine::Destroy(bar->gameObject());
    engine.RunFrames(1, kDt);
    bar = MakeBar();
    ASSERT_EQ(bar->displayNumber(), c.shown);
    PlayData::instance()->SetGemBalance(c.balance);
    for (int64_t expected : c.steps) {
      engine.RunFrames(1, kDt);
      EXPECT_EQ(bar->displayNumber(), expected) << c.shown << " -> " << c.balance;
    }
    EXPECT_EQ(label->text(), StringExtensions::ToBriefNumber(bar->displayNumber()));
  }

  // A spend of 1,000 closes in 69 frames.
  PlayData::instance()->SetGemBalance(5000);
  engine::Destroy(bar->gameObject());
  engine.RunFrames(1, kDt);
  bar = MakeBar();
  EXPECT_EQ(label->text(), "5.00k");
  PlayData::instance()->SetGemBalance(4000);
  engine.RunFrames(68, kDt);
  EXPECT_EQ(bar->displayNumber(), 4001);
  engine.RunFrames(1, kDt);
  EXPECT_EQ(bar->displayNumber(), 4000);
  EXPECT_EQ(label->text(), "4.00k");
}

TEST_F(GemBarTest, CollectGemBumpsOnceAndAddsUp) {
  GemBar* bar = MakeBar();
  PlayData::instance()->SetGemBalance(530);
  bar->CollectGem(20);
  EXPECT_TRUE(bar->bumping());
  Run(0.2f);
  EXPECT_GT(bar->transform().localScale().x, 1.1f);
  bar->CollectGem(10);  // does not restart the bump
  EXPECT_EQ(label->text(), "530");
  Run(0.2f + kDt);
  EXPECT_FALSE(bar->bumping());
  EXPECT_FLOAT_EQ(bar->transform().localScale().x, 1.0f);
  EXPECT_EQ(bar->displayNumber(), 530);
}

TEST_F(GemBarTest, LevelGemBarCountsBumpsAndResets) {
  engine::GameObject* go = Element("LevelGemBar")->gameObject();
  go->SetActive(false);
  engine::RectTransform* icon = Element("Icon", go);
  auto* text = Element("Number", go)->gameObject()->AddComponent<engine::Text>();
  text->SetText("scene text");
  auto* adjuster = go->AddComponent<AdjustPositionByTextLength>(icon, text);
  auto* bar = go->AddComponent<LevelGemBar>();
  bar->_positionAdjuster = adjuster;
  go->SetActive(true);
  EXPECT_EQ(text->text(), "scene text");  // no text of its own until the first reset

  // This bar keeps a sum of its own, apart from the wallet: 3 + 1200 = 1203, shown at once in
  // brief form as 1.20k.
  bar->CollectGem(3);
  bar->CollectGem(1200);
  EXPECT_EQ(bar->GetGemNumber(), 1203);
  EXPECT_EQ(text->text(), "1.20k");
  EXPECT_TRUE(bar->bumping());
  Run(0.4f + kDt);
  EXPECT_FALSE(bar->bumping());
  EXPECT_FLOAT_EQ(bar->transform().localScale().x, 1.0f);

  bar->ResetForNewLevel();
  EXPECT_EQ(bar->GetGemNumber(), 0);
  EXPECT_EQ(text->text(), "0");
}

class CollectGemAnimationTest : public GemBarTest {
 protected:
  CollectGemAnimation* MakeAnimation() {
    engine::GameObject* go = engine.CreateObject("CollectGemAnimation");
    go->transform().SetPosition({1.0f, 2.0f, 0.0f});
    auto* animation = go->AddComponent<CollectGemAnimation>();
    // The copies are empty objects, since the tests count them and do not look at them.
    animation->_template = engine::Template::FromRecipe("GemCopy", [](engine::GameObject&) {});
    return animation;
  }
  /// The record as stored, read back.
  int64_t StoredBalance() {
    // Loading again takes the balance from the store, so a credit that was not saved would be
    // missing from the result.
    PlayData::Load();
    return PlayData::instance()->gemBalance();
  }
};

TEST_F(CollectGemAnimationTest, CreditsOnceAfterTheFlightAndSaves) {
  GemBar* bar = MakeBar();
  CollectGemAnimation* animation = MakeAnimation();
  PlayData::instance()->Save();
  int runs = 0;
  int notices = 0;
  // The listener captures a local by reference, so it is removed by its owner before the test
  // returns.
  PlayData::onGemBalanceChanged.Add([&](int64_t) { ++notices; }, this);
  animation->Play(
      120, [&] { ++runs; }, 6);
  EXPECT_EQ(animation->inFlight().size(), 6u);

  // Mid-flight nothing is paid.
  Run(0.6f);
  EXPECT_EQ(PlayData::instance()->gemBalance(), 500);
  EXPECT_EQ(notices, 0);

  // The flight takes 0.8 s: 0.6 s have passed, 0.2 s remain, and two frames are slack. The 120
  // arrives as one credit with one notice, not as 20 for each of the six copies.
  Run(0.2f + 2 * kDt);
  EXPECT_EQ(PlayData::instance()->gemBalance(), 620);
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(animation->inFlight().empty());
  EXPECT_EQ(bar->displayNumber(), 620);
  EXPECT_TRUE(bar->bumping());
  EXPECT_EQ(runs, 0);

  // The action follows about 2 s after the payout, so it is still due after 1.9 s and has run
  // shortly after 2 s.
  Run(1.9f);
  EXPECT_EQ(runs, 0);
  Run(0.1f + 2 * kDt);
  EXPECT_EQ(runs, 1);
  // Extra time in which a second run or a second credit would show up.
  Run(3.0f);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(notices, 1);
  PlayData::onGemBalanceChanged.RemoveOwner(this);
  EXPECT_EQ(StoredBalance(), 620);
}

TEST_F(CollectGemAnimationTest, ZeroValueRunsAtOnceAndBadCountPaysNothing) {
  MakeBar();
  CollectGemAnimation* animation = MakeAnimation();
  PlayData::instance()->Save();
  int runs = 0;
  animation->Play(
      0, [&] { ++runs; }, 6);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(animation->inFlight().empty());

  animation->Play(
      50, [&] { ++runs; }, 0);
  // Longer than the roughly 2.8 s a whole play takes, so neither a late payout nor a late action
  // can be missed.
  Run(4.0f);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(PlayData::instance()->gemBalance(), 500);

  // No action at all: the reward is still paid.
  animation->Play(40, nullptr, 8);
  Run(1.0f);
  EXPECT_EQ(PlayData::instance()->gemBalance(), 540);
  Run(2.5f);
  EXPECT_EQ(StoredBalance(), 540);
}

}  // namespace

namespace {

TEST_F(CollectGemAnimationTest, OverlappingPlaysEachPayTheirReward) {
  MakeBar();
  CollectGemAnimation* animation = MakeAnimation();
  int first = 0, second = 0;
  animation->Play(
      100, [&] { ++first; }, 6);
  Run(0.5f);
  animation->Play(
      30, [&] { ++second; }, 8);
  EXPECT_EQ(animation->inFlight().size(), 14u);
  // Now 0.8 s after the first play but 0.3 s into the second: the six copies have landed and their
  // 100 is paid, while the 30 is still on its way.
  Run(0.3f + 2 * kDt);
  EXPECT_EQ(PlayData::instance()->gemBalance(), 600);
  EXPECT_EQ(animation->inFlight().size(), 8u);  // the later play's copies fly on
  Run(0.5f);
  EXPECT_EQ(PlayData::instance()->gemBalance(), 630);
  Run(3.0f);
  // The later play's action replaced the first one's.
  EXPECT_EQ(first, 0);
  // One action is kept at a time and the end of each play runs it, which gives 0 runs for the
  // first and 2 for the second.
  EXPECT_EQ(second, 2);
}

}  // namespace
