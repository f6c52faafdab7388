// The UI pass remembers each element's components between frames; these check that what it
// remembers follows components added, destroyed and objects moved to another parent.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <vector>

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

TEST_F(UiElementCacheTest, TheWalkOverACanvasIsKeptUntilItsTreeChangesShape) {
  RectTransform* a = Element("a");
  RectTransform* b = Element("b");
  a->gameObject()->AddComponent<Image>()->SetColor(Color(1, 0, 0));
  b->gameObject()->AddComponent<Image>()->SetColor(Color(0, 0, 1));
  auto colors = [&] {
    std::vector<Color> out;
    for (const auto& c : DrawFrame()) out.push_back(c.color);
    return out;
  };
  EXPECT_EQ(colors(), (std::vector<Color>{Color(1, 0, 0), Color(0, 0, 1)}));
  const size_t walks = ui->walksMade();
  // Frames, moves and changes elsewhere in the world walk nothing again.
  a->SetAnchoredPosition({30, 0});
  GameObject* elsewhere = engine.CreateObject("elsewhere");
  elsewhere->SetActive(false);
  engine.CreateObject("child")->transform().SetParent(&elsewhere->transform());
  colors();
  EXPECT_EQ(ui->walksMade(), walks);

  // Each change of the canvas's own tree shows in the very next frame.
  struct Change {
    const char* what;
    std::function<void()> make;
    std::vector<Color> drawn;
  };
  const Change changes[] = {
      {"sibling order", [&] { a->transform().SetAsLastSibling(); }, {Color(0, 0, 1), Color(1, 0, 0)}},
      {"hidden", [&] { b->gameObject()->SetActive(false); }, {Color(1, 0, 0)}},
      {"shown", [&] { b->gameObject()->SetActive(true); }, {Color(0, 0, 1), Color(1, 0, 0)}},
      {"moved under another",
       [&] { b->transform().SetParent(&a->transform(), false); },
       {Color(1, 0, 0), Color(0, 0, 1)}},
      {"moved out of the canvas", [&] { b->transform().SetParent(&elsewhere->transform(), false); }, {Color(1, 0, 0)}},
      {"a new element",
       [&] { Element("c")->gameObject()->AddComponent<Image>()->SetColor(Color(0, 1, 0)); },
       {Color(1, 0, 0), Color(0, 1, 0)}},
  };
  for (const Change& change : changes) {
    change.make();
    EXPECT_EQ(colors(), change.drawn) << change.what;
  }
  EXPECT_EQ(ui->walksMade(), walks + std::size(changes));
}

}  // namespace
