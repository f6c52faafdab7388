#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/HeadlessGraphics.h"
#include "engine/sdk/DesktopSdk.h"
#include "engine/sdk/RewardedAdOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// A quarter of a second is exact in binary, so frame sums hit whole seconds: 4 frames make 1 s and
// 12 make the 3 s of an ad.
constexpr float kDt = 0.25f;

class RewardedAdOverlayTest : public ::testing::Test {
 protected:
  RewardedAdOverlayTest() {
    Log::SetStderrEnabled(false);
    Graphics::SetCurrent(&graphics);
    ui = engine.AddSystem<UISystem>();
    // The game's own screen: one full-screen button.
    GameObject* canvas = engine.CreateObject("GameCanvas");
    RectTransform::Require(canvas);
    canvas->AddComponent<Canvas>();
    GameObject* b = engine.CreateObject("GameButton");
    b->transform().SetParent(&canvas->transform(), false);
    RectTransform* rt = RectTransform::Require(b);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    b->AddComponent<Image>();
    b->AddComponent<Button>()->onClick.AddListener([this] { ++gameClicks; });

    DesktopSdkOptions o;
    o.policy = RewardPolicy::Overlay;
    o.adSeconds = 3.0f;
    o.analyticsFile = folder.path() / "analytics.jsonl";
    sdk = std::make_unique<DesktopSdk>(o);
  }
  ~RewardedAdOverlayTest() override {
    Graphics::SetCurrent(nullptr);
    Log::SetStderrEnabled(true);
  }

  void Click(glm::vec2 p) {
    ui->PointerDown(0, p);
    ui->PointerUp(0, p);
  }
  glm::vec2 CloseButtonCentre() {
    // The overlay may be newer than the last layout, so lay out before reading corners. Opposite
    // corners (0,0) and (100,40) would give (50,20).
    ui->Layout();
    glm::vec2 c[4];
    RectTransform::Of(sdk->overlay().closeButton()->gameObject())->GetScreenCorners(c);
    return (c[0] + c[2]) * 0.5f;
  }

  storage_test::TempFolder folder;  // first in, last out: the ad SDK writes into it till it goes
  // Members are destroyed in reverse order: the SDK first, then the engine, then the graphics.
  HeadlessGraphics graphics;
  Engine engine;
  UISystem* ui = nullptr;
  std::unique_ptr<DesktopSdk> sdk;
  int gameClicks = 0;
};

}  // namespace

TEST_F(RewardedAdOverlayTest, CoversTheGameCountsDownAndEarnsTheRewardAtTheEnd) {
  Click({540, 960});
  EXPECT_EQ(gameClicks, 1);

  int rewards = 0;
  sdk->ShowRewardedAd([&] { ++rewards; }, true, "AD_2Diamond");
  ASSERT_TRUE(sdk->overlay().visible());
  EXPECT_EQ(sdk->overlay().countdownText(), "3");
  Click({540, 960});
  EXPECT_EQ(gameClicks, 1);  // the overlay takes the touch
  engine.RunFrames(4, kDt);
  EXPECT_EQ(sdk->overlay().countdownText(), "2");
  engine.RunFrames(8, kDt);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(sdk->overlay().visible());
  engine.Tick(kDt);
  EXPECT_EQ(engine.Find("RewardedAdOverlay"), nullptr);
  Click({540, 960});
  EXPECT_EQ(gameClicks, 2);
}

TEST_F(RewardedAdOverlayTest, TheCloseButtonEndsTheAdWithoutReward) {
  int rewards = 0;
  sdk->ShowRewardedAd([&] { ++rewards; }, true, "Lose_Alive_Button");
  engine.RunFrames(2, kDt);
  Click(CloseButtonCentre());
  EXPECT_FALSE(sdk->adPending());
  EXPECT_FALSE(sdk->overlay().visible());
  // 20 frames are 5 s, longer than the whole ad, so a late reward would show here.
  engine.RunFrames(20, kDt);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(gameClicks, 0);
}

TEST_F(RewardedAdOverlayTest, ANewRequestReplacesTheOverlayAndTheReward) {
  std::vector<int> rewarded;
  sdk->ShowRewardedAd([&] { rewarded.push_back(1); }, true, "AD_Up_Speed");
  engine.RunFrames(4, kDt);
  sdk->ShowRewardedAd([&] { rewarded.push_back(2); }, true, "AD_Up_Fire");
  EXPECT_EQ(sdk->overlay().countdownText(), "3");  // a fresh countdown
  engine.RunFrames(20, kDt);
  EXPECT_EQ(rewarded, std::vector<int>{2});
  EXPECT_EQ(engine.Find("RewardedAdOverlay"), nullptr);  // the first overlay did not linger
}

/// A face given by the program is the one shown: its countdown counts and its close button ends
/// the ad without a reward. A face that lacks a part is replaced by the plain one, with a warning.
TEST(RewardedAdOverlayFaceTest, TheProgramsFaceIsShownAndAnIncompleteOneFallsBack) {
  Log::SetStderrEnabled(false);
  HeadlessGraphics graphics;
  Graphics::SetCurrent(&graphics);
  Engine engine;
  engine.AddSystem<UISystem>();
  int built = 0;
  RewardedAdOverlay overlay;
  overlay.SetFaceBuilder([&](GameObject& root) {
    ++built;
    GameObject* count = engine.CreateObject("MyCountdown");
    count->transform().SetParent(&root.transform(), false);
    RectTransform::Require(count);
    GameObject* close = engine.CreateObject("MyClose");
    close->transform().SetParent(&root.transform(), false);
    RectTransform::Require(close);
    return RewardedAdOverlay::Face{count->AddComponent<Text>(), close->AddComponent<Button>()};
  });
  int closes = 0;
  ASSERT_TRUE(overlay.Show(2.5f, [&] { ++closes; }));
  EXPECT_EQ(built, 1);
  EXPECT_EQ(overlay.closeButton()->gameObject()->name(), "MyClose");
  EXPECT_EQ(overlay.countdownText(), "3");
  overlay.SetSecondsLeft(1.2f);
  EXPECT_EQ(overlay.countdownText(), "2");
  overlay.closeButton()->onClick.Invoke();
  EXPECT_EQ(closes, 1);
  overlay.Hide();

  LogCapture log;
  overlay.SetFaceBuilder([](GameObject&) { return RewardedAdOverlay::Face{}; });
  ASSERT_TRUE(overlay.Show(2.0f, [&] { ++closes; }));
  ASSERT_NE(overlay.closeButton(), nullptr);
  EXPECT_EQ(overlay.countdownText(), "2");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "plain face"));
  overlay.closeButton()->onClick.Invoke();
  EXPECT_EQ(closes, 2);
  overlay.Hide();
  Graphics::SetCurrent(nullptr);
  Log::SetStderrEnabled(true);
}
