// The UI builder's parts that screens are made of: layouts, nine-slice images, text effects,
// pressed buttons and the safe-area root.
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/render/SpriteArt.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "support/UiTestScene.h"

using engine::HeadlessGraphics;
using engine::RectTransform;
using engine::TextAnchor;
namespace ui = engine::ui;

namespace {

class UiBuilderTest : public uitest::UiScene {
 protected:
  /// A 400 x 600 box in the middle of the canvas, with three children of the given sizes.
  RectTransform* Box(std::vector<glm::vec2> childSizes) {
    RectTransform* box = ui::Centered(canvasObject->transform(), "Box", {0, 0}, {400, 600});
    for (size_t i = 0; i < childSizes.size(); ++i)
      children.push_back(ui::Centered(box->transform(), "Child" + std::to_string(i), {0, 0}, childSizes[i]));
    return box;
  }
  /// A child's rectangle in the box's space as (left, top, width, height), y measured down from
  /// the box's top edge.
  glm::vec4 Placed(int i) const {
    const engine::Rect r = children[i]->rect();
    const glm::vec2 at = glm::vec2(children[i]->transform().localPosition());
    return {at.x + r.xMin() + 200.0f, 300.0f - (at.y + r.yMax()), r.width, r.height};
  }
  std::vector<RectTransform*> children;
};

void ExpectBox(glm::vec4 got, glm::vec4 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.z, want.z, 1e-3f);
  EXPECT_NEAR(got.w, want.w, 1e-3f);
}

TEST_F(UiBuilderTest, ColumnStacksWithPaddingSpacingAndAlignment) {
  struct Case {
    TextAnchor alignment;
    bool expand, controlCross;
    glm::vec4 first, second;
  };
  // Children 100x50 and 200x80 in a 400x600 box, padding 10 left / 20 top / 30 right / 40 bottom,
  // spacing 5: inner area 360 x 540, block 135 high.
  const Case cases[] = {
      {TextAnchor::UpperLeft, false, false, {10, 20, 100, 50}, {10, 75, 200, 80}},
      {TextAnchor::UpperCenter, false, false, {140, 20, 100, 50}, {90, 75, 200, 80}},
      {TextAnchor::LowerRight, false, false, {270, 425, 100, 50}, {170, 480, 200, 80}},
      {TextAnchor::MiddleCenter, false, true, {10, 222.5f, 360, 50}, {10, 277.5f, 360, 80}},
      // The 405 left over is shared: each child grows by 202.5.
      {TextAnchor::UpperLeft, true, false, {10, 20, 100, 252.5f}, {10, 277.5f, 200, 282.5f}},
  };
  for (const Case& c : cases) {
    children.clear();
    RectTransform* box = Box({{100, 50}, {200, 80}});
    auto* column = ui::Column(box, 5, {10, 30, 20, 40}, c.alignment);
    column->childForceExpand = c.expand;
    column->childControlCross = c.controlCross;
    column->Arrange();
    ExpectBox(Placed(0), c.first);
    ExpectBox(Placed(1), c.second);
    box->gameObject()->SetActive(false);
  }
}

TEST_F(UiBuilderTest, RowSkipsHiddenChildrenAndFitsTexts) {
  RectTransform* box = Box({{100, 50}, {60, 60}, {80, 40}});
  children[1]->gameObject()->SetActive(false);
  auto* row = ui::Row(box, 10, {}, TextAnchor::UpperLeft);
  row->Arrange();
  ExpectBox(Placed(0), {0, 0, 100, 50});
  ExpectBox(Placed(2), {110, 0, 80, 40});

  // A text child is as wide as its text.
  engine::Text* label = ui::AddText(children[2], "WWWWWW", 40);
  row->fitTextWidth = true;
  row->Arrange();
  EXPECT_NEAR(Placed(2).z, std::ceil(label->preferredWidth()), 1e-3f);
  EXPECT_GT(Placed(2).z, 80.0f);
}

TEST_F(UiBuilderTest, FitToContentGrowsTheList) {
  RectTransform* box = Box({{100, 50}, {100, 70}});
  auto* column = ui::Column(box, 10, engine::Padding::All(20));
  column->fitToContent = true;
  column->Arrange();
  EXPECT_NEAR(box->rect().height, 20 + 50 + 10 + 70 + 20, 1e-3f);
}

TEST_F(UiBuilderTest, GridFillsRowsAndFitsColumns) {
  struct Case {
    int columns;
    int expectColumns;
  };
  // 400 wide, cells of 110 with 20 between: three fit (110*3 + 40 = 370).
  for (Case c : {Case{0, 3}, Case{2, 2}}) {
    children.clear();
    RectTransform* box = Box({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    auto* grid = ui::Grid(box, {110, 90}, {20, 10}, c.columns);
    grid->childAlignment = TextAnchor::UpperLeft;
    EXPECT_EQ(grid->ColumnsFor(400), c.expectColumns);
    grid->Arrange();
    for (int i = 0; i < 5; ++i) {
      const int col = i % c.expectColumns, row = i / c.expectColumns;
      ExpectBox(Placed(i), {col * 130.0f, row * 100.0f, 110, 90});
    }
    box->gameObject()->SetActive(false);
  }
}

TEST_F(UiBuilderTest, SlicesKeepCornersAndShrinkInSmallElements) {
  struct Case {
    engine::Rect r;
    float scale;
    float left, bottom;  // corner sizes drawn
    size_t parts;
  };
  // A 40x40 picture with 10-pixel borders.
  const Case cases[] = {
      {{0, 0, 300, 100}, 1.0f, 10, 10, 9},
      {{0, 0, 300, 100}, 2.0f, 20, 20, 9},
      // Only 12 high: both horizontal borders shrink to 6; 20 wide: no middle column.
      {{0, 0, 20, 12}, 1.0f, 10, 6, 4},
  };
  for (const Case& c : cases) {
    const auto slices = engine::Image::Slices(c.r, {40, 40}, {10, 10, 10, 10}, c.scale);
    ASSERT_EQ(slices.size(), c.parts);
    EXPECT_FLOAT_EQ(slices[0].local.width, c.left);
    EXPECT_FLOAT_EQ(slices[0].local.height, c.bottom);
    EXPECT_FLOAT_EQ(slices[0].source.width, 0.25f);
    // The parts cover the rectangle exactly.
    float area = 0;
    for (const auto& s : slices) area += s.local.width * s.local.height;
    EXPECT_NEAR(area, c.r.width * c.r.height, 1e-2f);
  }
  EXPECT_EQ(engine::Image::Slices({0, 0, 300, 100}, {40, 40}, {10, 10, 10, 10}, 1, false).size(), 8u);
  EXPECT_TRUE(engine::Image::Slices({0, 0, 0, 100}, {40, 40}, {10, 10, 10, 10}, 1).empty());
}

TEST_F(UiBuilderTest, RoundedArtIsSlicedAtItsCorners) {
  engine::SpriteRef art = engine::SpriteArt::RoundedRect("test/rounded", 16);
  ASSERT_TRUE(art->isImage());
  EXPECT_EQ(art->border, glm::vec4(17.0f));
  auto alpha = [&](int x, int y) { return art->pixels[(y * art->pixelWidth + x) * 4 + 3]; };
  EXPECT_EQ(alpha(0, 0), 0);  // the corner is cut
  EXPECT_EQ(alpha(art->pixelWidth / 2, art->pixelHeight / 2), 255);
  EXPECT_EQ(alpha(art->pixelWidth / 2, 0), 255);  // edges are straight

  // Drawn sliced over a wide element: nine quads, with corners of the border's size.
  RectTransform* rect = Element("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 200});
  engine::Image* img = ui::AddSliced(rect, "test/rounded", engine::Color::White());
  const auto& calls = DrawFrame();
  ASSERT_EQ(calls.size(), 9u);
  EXPECT_NEAR(calls[0].b.x - calls[0].a.x, 17.0f, 1e-3f);
  EXPECT_NEAR(calls[0].b.y - calls[0].a.y, 17.0f, 1e-3f);

  // A drop shadow draws the same nine first, in its colour.
  img->SetDropShadow(engine::Color(0, 0, 0, 0.5f), {0, -10});
  const auto& shadowed = DrawFrame();
  ASSERT_EQ(shadowed.size(), 18u);
  EXPECT_FLOAT_EQ(shadowed[0].color.a, 0.5f);
  EXPECT_NEAR(shadowed[0].a.y - shadowed[9].a.y, 10.0f, 1e-3f);
}

TEST_F(UiBuilderTest, TextEffectsDrawBeneathTheText) {
  struct Case {
    engine::TextEffect effect;
    size_t draws;
  };
  for (Case c :
       {Case{engine::TextEffect::None, 1}, Case{engine::TextEffect::Shadow, 2}, Case{engine::TextEffect::Outline, 9}}) {
    RectTransform* rect = Element("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100});
    engine::Text* text = ui::AddText(rect, "Score", 40, TextAnchor::MiddleCenter, engine::Color(1, 1, 1, 0.5f));
    text->SetEffect(c.effect);
    text->SetEffectColor(engine::Color(0, 0, 0, 1));
    text->SetEffectDistance({3, -3});
    const auto& calls = DrawFrame();
    ASSERT_EQ(calls.size(), c.draws);
    // The text itself last, the effect faded with it.
    EXPECT_FLOAT_EQ(calls.back().color.r, 1.0f);
    if (c.draws > 1) {
      EXPECT_FLOAT_EQ(calls.front().color.r, 0.0f);
      EXPECT_FLOAT_EQ(calls.front().color.a, 0.5f);
    }
    rect->gameObject()->SetActive(false);
  }
}

TEST_F(UiBuilderTest, PressedButtonShrinksAndComesBack) {
  RectTransform* rect = Element("Button", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 120});
  ui::AddImage(rect, engine::Color::White());
  ui::AddButton(rect, 0.9f);
  rect->transform().SetLocalScale({2, 2, 1});
  const glm::vec2 at = rect->ScreenPoint();
  ui->PointerDown(0, at);
  EXPECT_FLOAT_EQ(rect->transform().localScale().x, 1.8f);
  ui->PointerUp(0, at);
  EXPECT_FLOAT_EQ(rect->transform().localScale().x, 2.0f);
  // Hidden while held: it comes back at its own scale.
  ui->PointerDown(0, at);
  rect->gameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(rect->transform().localScale().x, 2.0f);
}

TEST_F(UiBuilderTest, SafeAreaKeepsOutOfTheInsets) {
  engine::Screen::SetSafeInsets({0, 40, 0, 120});
  RectTransform* root = ui::Stretched(canvasObject->transform(), "Safe");
  root->gameObject()->AddComponent<engine::SafeArea>();
  EXPECT_EQ(root->offsetMin(), glm::vec2(0, 40));
  EXPECT_EQ(root->offsetMax(), glm::vec2(0, -120));
  engine::Screen::SetSafeInsets({-5, 0, 0, 0});
  root->gameObject()->GetComponent<engine::SafeArea>()->Apply();
  EXPECT_EQ(root->offsetMin(), glm::vec2(0, 0));
  engine::Screen::SetSafeInsets({0, 0, 0, 0});
}

}  // namespace
