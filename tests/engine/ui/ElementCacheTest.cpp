// The UI pass remembers each element's components between frames; these check that what it
// remembers follows components added, destroyed and objects moved to another parent.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

class UiElementCacheTest : public uitest::UiScene {};

TEST_F(UiElementCacheTest, ComponentsAddedOrDestroyedAfterAFrameAreSeen) {
  RectTransform* panel = Element("panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
  RectTransform* icon =
      Element("icon", panel->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
  EXPECT_TRUE(DrawFrame().empty());
  auto* image = icon->gameObject()->AddComponent<Image>();
  ASSERT_EQ(DrawFrame().size(), 1u);
  EXPECT_FALSE(graphics.calls()[0].clipped);

  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  group->SetAlpha(0.5f);
  panel->gameObject()->AddComponent<Mask>();
  ASSERT_EQ(DrawFrame().size(), 1u);
  EXPECT_FLOAT_EQ(graphics.calls()[0].color.a, 0.5f);
  EXPECT_TRUE(graphics.calls()[0].clipped);

  // Asked to go: gone from the drawing at once, and after the end-of-frame destroy too.
  engine.Destroy(group);
  ASSERT_EQ(DrawFrame().size(), 1u);
  EXPECT_FLOAT_EQ(graphics.calls()[0].color.a, 1.0f);
  engine.Destroy(image);
  EXPECT_TRUE(DrawFrame().empty());
  engine.Tick(0.0f);
  EXPECT_TRUE(DrawFrame().empty());
  icon->gameObject()->AddComponent<Image>();
  EXPECT_EQ(DrawFrame().size(), 1u);
}

TEST_F(UiElementCacheTest, AMovedElementLaysOutInItsNewParentAndCanvas) {
  RectTransform* left = Element("left", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200});
  RectTransform* right = Element("right", nullptr, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {400, 400});
  RectTransform* item = Element("item", left->gameObject(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
  item->gameObject()->AddComponent<Image>();
  ASSERT_EQ(DrawFrame().size(), 1u);
  EXPECT_EQ(item->canvas(), canvas);
  // The image's top-right corner (surface y down) at the top-right corner of its parent.
  uitest::ExpectNear({graphics.calls()[0].b.x, graphics.calls()[0].a.y}, {200, 1920 - 200});
  item->transform().SetParent(&right->transform(), false);
  ASSERT_EQ(DrawFrame().size(), 1u);
  uitest::ExpectNear({graphics.calls()[0].b.x, graphics.calls()[0].a.y}, {1080, 0});

  // Under a world object holding a canvas of its own, then with that canvas removed.
  GameObject* holder = engine.CreateObject("holder");
  auto* worldCanvas = holder->AddComponent<Canvas>(RenderMode::WorldSpace);
  item->transform().SetParent(&holder->transform(), false);
  EXPECT_EQ(item->canvas(), worldCanvas);
  engine.Destroy(worldCanvas);
  engine.Tick(0.0f);
  EXPECT_EQ(item->canvas(), nullptr);
}

}  // namespace
