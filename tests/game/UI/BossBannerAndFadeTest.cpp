#include <gtest/gtest.h>

#include "Database/Gameplay.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "UI/BossAppearAnimationController.h"
#include "UI/FadeCanvas.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "support/PanelTestScene.h"

namespace {

class BossBannerTest : public paneltest::PanelScene {
 protected:
  void SetUp() override {
    PanelScene::SetUp();
    // The singleton is shared by the whole process, so the earlier session is kept here and put
    // back in TearDown.
    previous = SessionStats::instance();
    SessionStats::Init(&session);
    engine::GameObject* host = engine.CreateObject("BossUI");
    banner = host->AddComponent<BossAppearAnimationController>();
    engine::RectTransform* panelRect = Element("bossPanel");
    group = panelRect->gameObject()->AddComponent<engine::CanvasGroup>();
    // Hidden before the first Reset, so a visible banner can only come from the banner's own
    // logic.
    panelRect->gameObject()->SetActive(false);
    icon = Element("icon", panelRect->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-100.0f, 40.0f});
    text = Element("text", panelRect->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {120.0f, 40.0f});
    back = Element("background", panelRect->gameObject());
    banner->bossPanel = panelRect->gameObject();
    banner->iconPanel = icon->gameObject();
    banner->textPanel = text->gameObject();
    banner->background = back->gameObject();
    banner->onBossUIAppear.Add([this] { ++appeared; });
    banner->onBossUIDisappear.Add([this] { ++disappeared; });
  }
  void TearDown() override {
    SessionStats::Init(previous);
    PanelScene::TearDown();
  }
  void StartLevel(int number) {
    // The level has to be set before Reset, which decides from it whether a boss is due. Levels 5
    // and 10 have one here; level 4 does not.
    level.ResetForNewLevel(number, &gameplay, nullptr, nullptr);
    banner->Reset();
  }
  bool Shown() const { return banner->bossPanel->activeSelf(); }

  Gameplay gameplay;
  LevelStats level;
  // Holds a pointer to level, which is declared above it and therefore outlives it.
  SessionStats session{&level};
  SessionStats* previous = nullptr;
  BossAppearAnimationController* banner = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::RectTransform* icon = nullptr;
  engine::RectTransform* text = nullptr;
  engine::RectTransform* back = nullptr;
  int appeared = 0, disappeared = 0;
};

TEST_F(BossBannerTest, ALevelWithoutABossKeepsTheBannerHiddenAndSaysSoAtOnce) {
  StartLevel(4);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(appeared, 0);
  // The disappear event comes even though nothing appeared, so listeners waiting for it are not
  // left hanging on ordinary levels.
  EXPECT_EQ(disappeared, 1);
}

TEST_F(BossBannerTest, ABossLevelBannerSlidesGrowsShakesAndFadesOverFivePointSixSeconds) {
  StartLevel(5);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(appeared, 1);
  EXPECT_EQ(disappeared, 0);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  // Icon and text start 551.9 units outside their resting places, on opposite sides: -100 - 551.9
  // = -651.9 and 120 + 551.9 = 671.9. The height of 40 is kept.
  uitest::ExpectNear(icon->anchoredPosition(), {-651.9f, 40.0f});
  uitest::ExpectNear(text->anchoredPosition(), {671.9f, 40.0f});
  EXPECT_FLOAT_EQ(back->transform().localScale().y, 0.0f);

  Run(0.55f);  // still waiting for the start delay
  uitest::ExpectNear(icon->anchoredPosition(), {-651.9f, 40.0f});
  // At 0.85 s, with a start delay of about 0.6 s, the icon is halfway, near -376. It travels about
  // 1104 units per second, so the tolerance of 20 allows for roughly one frame.
  Run(0.3f);  // 0.25 s into the linear 0.5 s slides
  EXPECT_NEAR(icon->anchoredPosition().x, (-651.9f + -100.0f) / 2.0f, 20.0f);
  EXPECT_NEAR(back->transform().localScale().y, 0.5f, 0.05f);
  Run(0.3f);
  uitest::ExpectNear(icon->anchoredPosition(), {-100.0f, 40.0f});
  uitest::ExpectNear(text->anchoredPosition(), {120.0f, 40.0f});
  EXPECT_FLOAT_EQ(back->transform().localScale().y, 1.0f);

  // At 4.15 s: the slides end at 1.1 s, the shake at 2.1 s and the wait at 3.1 s. That leaves 1.05
  // s of fade, and 1 - 1.05 / 2.5 = 0.58. The fade ends at 5.6 s, between the next two checks.
  Run(3.0f);  // shake (1 s), then 1 s wait, then 1 s into the 2.5 s fade
  EXPECT_TRUE(Shown());
  EXPECT_NEAR(group->alpha(), 0.6f, 0.05f);
  Run(1.3f);  // 5.45 s
  EXPECT_EQ(disappeared, 0);
  Run(0.25f);  // 5.7 s
  EXPECT_EQ(disappeared, 1);
  EXPECT_FALSE(Shown());
  // The shake must leave the icon exactly at its resting place, or the next banner would start
  // from a shifted one.
  uitest::ExpectNear(icon->anchoredPosition(), {-100.0f, 40.0f});

  StartLevel(10);
  // The fade left the group transparent, so Reset has to restore full alpha for the second boss.
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_EQ(appeared, 2);
}

TEST_F(BossBannerTest, TheBannerStandsStillWhileTheTimeScaleIsZero) {
  StartLevel(5);
  // Stops in the middle of the slides, where any movement during the pause would be visible.
  Run(0.85f);
  glm::vec2 icon0 = icon->anchoredPosition();
  engine.SetTimeScale(0.0f);
  Run(10.0f);
  uitest::ExpectNear(icon->anchoredPosition(), icon0);
  EXPECT_EQ(disappeared, 0);
  engine.SetTimeScale(1.0f);
  // 5.85 s of game time in total, just past the 5.6 s sequence; the paused 10 s are not counted.
  Run(5.0f);
  EXPECT_EQ(disappeared, 1);
}

TEST_F(BossBannerTest, WithoutARunningGameTheBannerStaysHiddenAndTheFireEnableStillComes) {
  SessionStats::Init(nullptr);
  // Starts capturing before Reset, because the message is written during that call.
  engine::LogCapture capture;
  banner->Reset();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(disappeared, 1);
  EXPECT_TRUE(capture.Contains("Boss banner: no running level, banner skipped"));
}

class FadeCanvasTest : public paneltest::PanelScene {
 protected:
  void SetUp() override {
    PanelScene::SetUp();
    engine::RectTransform* rect = Element("overlay");
    overlayObject = rect->gameObject();
    // Deactivated before the fade component is added, so that the first fade begins when a test
    // activates the object.
    overlayObject->SetActive(false);
    image = overlayObject->AddComponent<engine::Image>();
    fade = overlayObject->AddComponent<FadeCanvas>();
    fade->overlay = image;
    fade->onComplete.Add([this] { ++completed; });
  }

  engine::GameObject* overlayObject = nullptr;
  engine::Image* image = nullptr;
  FadeCanvas* fade = nullptr;
  int completed = 0;
};

TEST_F(FadeCanvasTest, FadesFromOpaqueBlackOnEveryActivationThenHidesItself) {
  for (int round = 0; round < 2; ++round) {
    overlayObject->SetActive(true);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    Run(0.2f);  // cubic-in: still mostly opaque halfway
    // Halfway through the 0.4 s fade, cubic-in gives 0.5 * 0.5 * 0.5 = 0.125, so alpha is still
    // 0.875.
    EXPECT_NEAR(image->color().a, 1.0f - 0.125f, 0.03f);
    EXPECT_TRUE(overlayObject->activeSelf());
    Run(0.25f);
    EXPECT_EQ(completed, round + 1);
    EXPECT_FALSE(overlayObject->activeSelf());
    // Each round ends fully transparent, so the opaque start of the second round shows that
    // activation resets the colour.
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
  }
}

TEST_F(FadeCanvasTest, WithoutTheCallbackTheOverlayStillHidesItself) {
  // Turns off the completion event alone; hiding the overlay does not depend on it.
  fade->ShouldFadeInFinishedNeedCallback(false);
  overlayObject->SetActive(true);
  Run(0.5f);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(overlayObject->activeSelf());
}

TEST_F(FadeCanvasTest, TheEndColourIsTakenAtTheFirstActivation) {
  fade->endColor = engine::Color(1.0f, 0.0f, 0.0f, 0.0f);
  overlayObject->SetActive(true);
  Run(0.5f);
  // Changed after one fade has run. The second fade still ends in red, so the component keeps the
  // colour it read first.
  fade->endColor = engine::Color(0.0f, 0.0f, 1.0f, 0.0f);
  overlayObject->SetActive(true);
  Run(0.5f);
  EXPECT_FLOAT_EQ(image->color().r, 1.0f);
  EXPECT_FLOAT_EQ(image->color().b, 0.0f);
}

TEST_F(FadeCanvasTest, AFadeCutShortDoesNotEndTheNextOneEarly) {
  overlayObject->SetActive(true);
  // Leaves 0.1 s of the first fade unplayed. If that fade survived the deactivation, it would hide
  // the overlay 0.1 s into the second one.
  Run(0.3f);
  overlayObject->SetActive(false);
  overlayObject->SetActive(true);
  Run(0.2f);  // the first fade would have ended by now
  EXPECT_TRUE(overlayObject->activeSelf());
  EXPECT_EQ(completed, 0);
  // The second fade is now 0.45 s old and has ended by itself. A count of one shows that the
  // interrupted fade never reported completion.
  Run(0.25f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(overlayObject->activeSelf());
}

}  // namespace
