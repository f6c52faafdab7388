/*
 * Moves, colours and fades a UI element by tweens and reads the values back after frames of 0.125
 * s, four of which make the usual length of 0.5 s. The fixture builds a panel with one element on
 * it, and the tests add the image or group they need to that element. Tweens here act on
 * components, so one of them also has to end when just its component is destroyed and the object
 * stays.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

constexpr float kDt = 0.125f;

class UiTweenTest : public ::testing::Test {
 protected:
  UiTweenTest() {
    GameObject* parent = engine.CreateObject("panel");
    RectTransform::Require(parent)->SetSizeDelta({400, 400});
    go = engine.CreateObject("element");
    go->transform().SetParent(&parent->transform(), false);
    rect = RectTransform::Require(go);
  }
  Engine engine;
  GameObject* go = nullptr;
  RectTransform* rect = nullptr;
};

}  // namespace

TEST_F(UiTweenTest, AnchoredPositionAndUpperRightOffset) {
  rect->SetAnchoredPosition({0, 0});
  int done = 0;
  Tweens::AnchoredPosition(*rect, {100, -40}, 0.5f).OnComplete([&] { ++done; });
  engine.RunFrames(2, kDt);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 50.0f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -20.0f);
  engine.RunFrames(2, kDt);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 100.0f);
  EXPECT_EQ(done, 1);

  // Taken after the first tween has ended, so the offsets below are measured from where that one
  // left the element.
  glm::vec2 start = rect->offsetMax();
  Tweens::OffsetMax(*rect, start + glm::vec2(40, 80), 0.5f);
  engine.RunFrames(2, kDt);
  EXPECT_FLOAT_EQ(rect->offsetMax().x, start.x + 20);
  EXPECT_FLOAT_EQ(rect->offsetMax().y, start.y + 40);
  // Read while the upper corner is half way, then compared at the end.
  glm::vec2 lowerLeft = rect->offsetMin();
  engine.RunFrames(2, kDt);
  EXPECT_FLOAT_EQ(rect->offsetMax().y, start.y + 80);
  EXPECT_EQ(rect->offsetMin(), lowerLeft);  // only the upper-right corner moves
}

TEST_F(UiTweenTest, GraphicColourAndGroupOpacity) {
  auto* image = go->AddComponent<Image>();
  image->SetColor(Color(1, 1, 1, 0));
  Tweens::Color(*image, Color(0, 0.5f, 1, 1), 0.5f);
  engine.RunFrames(2, kDt);
  // Half way from (1, 1, 1, 0) to (0, 0.5, 1, 1), channel by channel.
  EXPECT_FLOAT_EQ(image->color().r, 0.5f);
  EXPECT_FLOAT_EQ(image->color().g, 0.75f);
  EXPECT_FLOAT_EQ(image->color().a, 0.5f);

  auto* group = go->AddComponent<CanvasGroup>();
  group->SetAlpha(0);
  Tween fade = Tweens::Alpha(*group, 1, 0.5f).SetEase(Ease::BackOut);
  engine.RunFrames(3, kDt);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);  // the overshoot is clamped by the group
  engine.RunFrames(1, kDt);
  EXPECT_FALSE(fade.IsActive());
}

TEST_F(UiTweenTest, RemovedComponentEndsItsTweenSilently) {
  auto* group = go->AddComponent<CanvasGroup>();
  int done = 0;
  Tween fade = Tweens::Alpha(*group, 0, 1.0f).OnComplete([&] { ++done; });
  engine.Tick(kDt);
  engine.Destroy(group);
  // Far longer than the one second of the fade, so a tween that lived on would have completed.
  engine.RunFrames(20, kDt);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(done, 0);
}
