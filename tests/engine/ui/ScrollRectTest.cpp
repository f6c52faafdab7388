#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

// A 400x400 view centred on the screen (x 340..740, y 760..1160) over a 1200-high list.
class ScrollRectTest : public uitest::UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    RectTransform* view = Element("view", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    view->gameObject()->AddComponent<Image>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    content = Element("content", view->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    RectTransform* item = Element("item", content->gameObject(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {300, 100});
    item->gameObject()->AddComponent<Image>();
    item->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
  }
  void Drag(glm::vec2 from, glm::vec2 to) {
    ui->PointerDown(0, from);
    ui->PointerMove(0, to);
    ui->PointerUp(0, to);
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  int clicks = 0;
};

TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTop) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // the list starts at its top
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
  std::vector<glm::vec2> heard;
  scroll->onValueChanged.AddListener([&](glm::vec2 p) { heard.push_back(p); });
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 800);  // bottom of the list at the view's bottom
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600);
  EXPECT_EQ(heard.size(), 2u);
  // Content no bigger than the view has nowhere to go.
  content->SetSizeDelta({0, 300});
  scroll->SetVerticalNormalizedPosition(0);
  ui->Layout();
  scroll->LateUpdate();
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
}

TEST_F(ScrollRectTest, DraggingScrollsAndTakesTheClickFromItemsUnderTheFinger) {
  Drag({540, 1110}, {540, 1210});  // starts on the item at the top, drags up 100
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 100);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.875f, 1e-4f);
  EXPECT_EQ(clicks, 0);
  Drag({540, 900}, {540, 300});  // clamped: the list stops at its top
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
  Drag({540, 800}, {540, 1800});  // and at its bottom
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 800);
  // A short press without a drag is still a click on the item.
  scroll->SetVerticalNormalizedPosition(1);
  Click({540, 1110});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, TheViewClipsItsContent) {
  const auto& calls = DrawFrame();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[1].clipped);  // the item
  // An item scrolled out of the view cannot be pressed where it would lie.
  scroll->SetVerticalNormalizedPosition(0);  // the item is now 800 above, off the view
  Click({540, 1910});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollRectTest, FlicksCoastAndElasticEndsReturnOnUnscaledTime) {
  scroll->SetMovementType(ScrollRect::MovementType::Elastic);
  engine.SetTimeScale(0);  // paused: scrolling still moves
  glm::vec2 p{540, 900};
  Input::InjectTouchBegin(0, p);
  engine.Tick(1.0f / 60);
  for (int i = 0; i < 6; ++i) {
    p.y += 20;
    Input::InjectTouchMove(0, p);
    engine.Tick(1.0f / 60);
  }
  Input::InjectTouchEnd(0, p);
  engine.Tick(1.0f / 60);
  const float released = content->anchoredPosition().y;
  EXPECT_GT(scroll->velocity().y, 0);
  for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 60);
  EXPECT_GT(content->anchoredPosition().y, released + 10);  // kept going after the release
  // Pulled past the top, the list springs back.
  scroll->SetVerticalNormalizedPosition(1);
  scroll->StopMovement();
  Input::InjectTouchBegin(0, {540, 1000});
  engine.Tick(1.0f / 60);
  Input::InjectTouchMove(0, {540, 700});
  engine.Tick(1.0f / 60);
  EXPECT_LT(content->anchoredPosition().y, 0);  // rubber band, less than the finger's 300
  EXPECT_GT(content->anchoredPosition().y, -300);
  Input::InjectTouchEnd(0, {540, 700});
  for (int i = 0; i < 120; ++i) engine.Tick(1.0f / 60);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

}  // namespace
