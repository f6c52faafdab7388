/*
 * Plays a gem's number pop-up twice and follows it from its first frame until it hides. The
 * controller builds the pop-up from a template under the container found in its Start, so a frame
 * must run before the first Play. The second round checks that the hidden object is taken again
 * instead of a new one being built.
 */
#include <gtest/gtest.h>

#include <string>

#include "Collectable/Gem/Gem.h"
#include "UI/Gems/GemNumberAnimationController.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "support/PanelTestScene.h"

namespace {

using paneltest::kDt;
using paneltest::PanelScene;

class GemPopupTest : public PanelScene {
 protected:
  void TearDown() override {
    // The container is static and would outlive this scene, so it is cleared before the objects
    // go.
    GemUIAnimationController::SetParentUI(nullptr);
    PanelScene::TearDown();
  }
};

TEST_F(GemPopupTest, RisesSwingsFlashesThenHidesAndIsReused) {
  engine::GameObject* panel = Element("GemUIAnimationPanel")->gameObject();
  engine::GameObject* cam = engine.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
  cam->AddComponent<engine::Camera>()->orthographicSize = 8.0f;

  engine::GameObject* gemObject = engine.CreateObject("Gem");
  auto* gem = gemObject->AddComponent<Gem>();
  auto* popup = gemObject->AddComponent<GemNumberAnimationController>();
  popup->_gem = gem;
  popup->_startColor = engine::Color(1, 0, 0, 1);
  popup->_endColor = engine::Color(0, 0, 1, 1);
  popup->_animationTemplate = engine::Template::FromRecipe(
      "Popup",
      [](engine::GameObject& root) {
        engine::RectTransform::Require(&root)->SetSizeDelta({120, 60});
        // The text sits on a child, which is why the test looks it up with GetComponentInChildren.
        engine::GameObject* label = root.engine()->CreateObject("Label");
        label->transform().SetParent(&root.transform(), false);
        engine::RectTransform::Require(label);
        label->AddComponent<engine::Text>();
      },
      false);
  engine.RunFrames(1, kDt);  // Start finds the container
  ASSERT_EQ(GemUIAnimationController::parentUI(), &panel->transform());

  for (int play = 0; play < 2; ++play) {
    popup->Play();
    engine::GameObject* root = popup->popup();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform().parent(), &panel->transform());
    EXPECT_TRUE(root->activeSelf());
    auto* text = root->GetComponentInChildren<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "+" + std::to_string(gem->value()));
    EXPECT_FLOAT_EQ(root->transform().localEulerAngles().z, 15.0f);
    const float startY = engine::RectTransform::Of(root)->anchoredPosition().y;
    Run(0.1f);
    // Blue runs from 0 in the start colour to 1 in the end colour, so over 0.2 means the text is
    // more than a fifth of the way there.
    EXPECT_GT(text->color().b, 0.2f);  // flashing towards the end colour
    // Completes the 2 s of the animation, with a frame to spare.
    Run(1.9f + kDt);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_NEAR(engine::RectTransform::Of(root)->anchoredPosition().y, startY + 200.0f, 1e-2f);
    if (play == 1) {
      // Still one child after two plays: the pop-up was reused.
      EXPECT_EQ(panel->transform().childCount(), 1);
    }
  }
}

}  // namespace
