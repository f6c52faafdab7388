/*
 * Tests the upgrade panel, which moves through four states (InStart, InEnd, OutStart, OutEnd)
 * while it slides, lowers or raises the main camera, and fades the start tip. In and Out are
 * accepted from a settled state and dropped while the opposite slide is running. Unlike the fading
 * panels, it runs no finish actions and ignores the next panel passed to Out, so callers have to
 * read its state.
 */
#include <gtest/gtest.h>

#include "UI/Animations/UpgradeAnimationController.h"
#include "engine/render/Camera.h"
#include "support/PanelTestScene.h"

namespace {

using State = UpgradeAnimationController::State_E;

class UpgradePanelTest : public paneltest::PanelScene {
 protected:
  void SetUp() override {
    PanelScene::SetUp();
    engine::GameObject* cam = engine.CreateObject("Main Camera");
    // The panel is given no camera pointer here, so the tag is what identifies the camera to move.
    // Its height of 2.5 is the level that Out must return to.
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<engine::Camera>();
    cam->transform().SetPosition({0.0f, 2.5f, -10.0f});

    engine::GameObject* tipObject = Element("tip")->gameObject();
    tip = tipObject->AddComponent<engine::CanvasGroup>();

    panel = Panel<UpgradeAnimationController>("upgrade");
    slider = Element("slider", panel->gameObject());
    panel->_animationPanel = slider;
    // The original position is where the slider rests when the panel is in; the ended one, 1600
    // units lower, is where it waits when out.
    panel->_animationPanelOriginalPosition = {0.0f, 0.0f};
    panel->_animationPanelEndedPosition = {0.0f, -1600.0f};
    panel->_startGameTip = tipObject;
  }

  glm::vec3 CameraPosition() const { return camera->transform().position(); }

  engine::Camera* camera = nullptr;
  engine::CanvasGroup* tip = nullptr;
  UpgradeAnimationController* panel = nullptr;
  engine::RectTransform* slider = nullptr;
};

TEST_F(UpgradePanelTest, ComesInFromTheEndedPositionWithTheCameraDownAndTheTipFaded) {
  int actions = 0;
  panel->inFinishAction = [&] { ++actions; };
  panel->In();
  EXPECT_EQ(panel->state(), State::InStart);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  uitest::ExpectNear(slider->anchoredPosition(), {0.0f, -1600.0f});
  // The tip has already vanished while the slider is only partway, so its fade is shorter than the
  // 0.4 s slide.
  Run(0.2f);
  EXPECT_NEAR(tip->alpha(), 0.0f, 0.02f);
  float midY = slider->anchoredPosition().y;
  EXPECT_GT(midY, -1600.0f);
  EXPECT_LT(midY, 0.0f);
  Run(0.25f);
  EXPECT_EQ(panel->state(), State::InEnd);
  uitest::ExpectNear(slider->anchoredPosition(), {0.0f, 0.0f});
  // The camera has dropped from 2.5 to 0.35 in step with the slide.
  EXPECT_NEAR(CameraPosition().y, 0.35f, 1e-4);
  EXPECT_FLOAT_EQ(panel->gameObject()->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
  EXPECT_EQ(actions, 0);  // this panel never runs its in-finish action
}

TEST_F(UpgradePanelTest, OutWhileSlidingInIsIgnored) {
  int outStarts = 0;
  panel->outStartAction = [&] { ++outStarts; };
  panel->In();
  Run(0.1f);
  panel->Out(nullptr);
  EXPECT_EQ(outStarts, 0);
  // At 0.6 s the slide is long over and the panel is still in, so the early Out was discarded and
  // not kept for later.
  Run(0.5f);
  EXPECT_EQ(panel->state(), State::InEnd);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_NEAR(CameraPosition().y, 0.35f, 1e-4);
}

TEST_F(UpgradePanelTest, InWhileSlidingOutIsIgnoredAndThePanelEndsOutWithTheTipBack) {
  engine::GameObject* next = Panel<UpgradeAnimationController>("other")->gameObject();
  int inStarts = 0, outFinishes = 0;
  panel->In();
  Run(0.5f);
  // Set after the first In has finished, so the counter sees only the In made during the slide
  // out.
  panel->inStartAction = [&] { ++inStarts; };
  panel->outFinishAction = [&] { ++outFinishes; };
  panel->Out(next);
  EXPECT_EQ(panel->state(), State::OutStart);
  Run(0.1f);
  panel->In();
  EXPECT_EQ(inStarts, 0);
  // At 0.5 s after Out the slide is done and the panel inactive, yet the tip's fade goes on: it
  // does not depend on the panel staying active.
  Run(0.4f);
  EXPECT_EQ(panel->state(), State::OutEnd);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  uitest::ExpectNear(slider->anchoredPosition(), {0.0f, -1600.0f});
  EXPECT_NEAR(CameraPosition().y, 2.5f, 1e-4);
  EXPECT_LT(tip->alpha(), 1.0f);  // fading back in after the slide
  Run(0.25f);
  EXPECT_FLOAT_EQ(tip->alpha(), 1.0f);
  EXPECT_EQ(outFinishes, 0);  // no out-finish action, and no next panel
  EXPECT_FALSE(next->activeSelf());
}

TEST_F(UpgradePanelTest, InOutInMovesTheCameraDownUpAndDownAgain) {
  std::vector<float> heights;
  for (int i = 0; i < 3; ++i) {
    // Even rounds go in and odd ones out, with 0.5 s to settle. Equal heights in rounds one and
    // three show that repeated moves do not add up to a drift.
    if (i % 2 == 0) {
      panel->In();
    } else {
      panel->Out(nullptr);
    }
    Run(0.5f);
    heights.push_back(CameraPosition().y);
  }
  ASSERT_EQ(heights.size(), 3u);
  EXPECT_NEAR(heights[0], 0.35f, 1e-4);
  EXPECT_NEAR(heights[1], 2.5f, 1e-4);
  EXPECT_NEAR(heights[2], 0.35f, 1e-4);
  EXPECT_EQ(panel->state(), State::InEnd);
}

}  // namespace
