/*
 * Sends pointer events through the UISystem to an element with a FingerDownHandler and counts how
 * often OnFingerDown is raised. The count goes up for each finger that goes down on the element;
 * moves, releases and fingers that slide in from outside leave it alone.
 */
#include <gtest/gtest.h>

#include "Tools/FingerDownHandler.h"
#include "engine/core/Engine.h"
#include "engine/render/HeadlessGraphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {

// A 200x200 element in the middle of a screen canvas (screen centre 540, 960).
class FingerDownHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The current graphics is a global pointer to a fixture member, so TearDown clears it before
    // that member is destroyed.
    engine::Graphics::SetCurrent(&graphics);
    ui = engine.AddSystem<engine::UISystem>();
    engine::GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* button = engine.CreateObject("Button");
    button->transform().SetParent(&canvas->transform(), false);
    auto* rt = button->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({200, 200});
    button->AddComponent<engine::Image>();
    handler = button->AddComponent<FingerDownHandler>();
    handler->OnFingerDown.Add([this] { ++raised; });
  }
  void TearDown() override { engine::Graphics::SetCurrent(nullptr); }

  engine::HeadlessGraphics graphics;
  engine::Engine engine;
  engine::UISystem* ui = nullptr;
  FingerDownHandler* handler = nullptr;
  int raised = 0;
  const glm::vec2 on{540, 960};
  // The element covers 440 to 640 across and 860 to 1060 down, so this point lies well outside it.
  const glm::vec2 off{100, 100};
};

TEST_F(FingerDownHandlerTest, EachFingerDownRaisesOnceNothingElseDoes) {
  ui->PointerDown(0, on);
  EXPECT_EQ(raised, 1);
  // The first finger is still down; a second one at x = 560, also inside the element, counts
  // separately.
  ui->PointerDown(1, on + glm::vec2(20, 0));
  EXPECT_EQ(raised, 2);
  ui->PointerMove(0, on + glm::vec2(5, 5));
  ui->PointerUp(0, on);
  ui->PointerUp(1, on);
  EXPECT_EQ(raised, 2);
}

TEST_F(FingerDownHandlerTest, PointerThatArrivesFromElsewhereRaisesNothing) {
  ui->PointerDown(0, off);
  // The finger is now over the element, but its press began outside, so neither this move nor the
  // release counts.
  ui->PointerMove(0, on);
  ui->PointerUp(0, on);
  EXPECT_EQ(raised, 0);
}

}  // namespace
