// A label is rasterised when what it shows changes, not every frame it is drawn.
#include <gtest/gtest.h>

#include "engine/text/TextRenderer.h"
#include "engine/ui/Text.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

class UiTextCacheTest : public uitest::UiScene {};

TEST_F(UiTextCacheTest, LabelsRasteriseOnlyWhenTheirTextOrSizeOnScreenChanges) {
  TextRenderer& renderer = TextRenderer::Instance();
  renderer.Clear();
  // A number on a world object, 2 screen pixels per canvas unit.
  Canvas::SetWorldProjection([](const glm::vec3& w) { return glm::vec3(540 + w.x * 100, 960 + w.y * 100, w.z); });
  GameObject* enemy = engine.CreateObject("Enemy");
  GameObject* numbers = engine.CreateObject("Numbers");
  numbers->transform().SetParent(&enemy->transform(), false);
  numbers->transform().SetLocalScale({0.02f, 0.02f, 1});
  numbers->AddComponent<Canvas>(RenderMode::WorldSpace);
  RectTransform* rt = Element("value", numbers, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
  auto* label = rt->gameObject()->AddComponent<Text>();
  label->SetText("12");
  label->SetFontSize(30);

  auto rasterisedBy = [&](auto change) {
    const uint64_t before = renderer.rasterizedLines();
    change();
    EXPECT_EQ(DrawFrame().size(), 1u);
    return renderer.rasterizedLines() - before;
  };
  EXPECT_EQ(rasterisedBy([] {}), 1u);
  const TextureId first = graphics.calls()[0].texture;
  EXPECT_EQ(rasterisedBy([] {}), 0u);
  // Moving, a colour flash and a scale that stays within the same whole pixel size reuse it.
  EXPECT_EQ(rasterisedBy([&] { enemy->transform().SetPosition({0.37f, -1.2f, 0}); }), 0u);
  EXPECT_EQ(rasterisedBy([&] { label->SetColor(Color(1, 0, 0)); }), 0u);
  EXPECT_EQ(graphics.calls()[0].color, Color(1, 0, 0));
  EXPECT_EQ(rasterisedBy([&] { numbers->transform().SetLocalScale({0.02002f, 0.02002f, 1}); }), 0u);
  EXPECT_EQ(graphics.calls()[0].texture, first);
  // A new number, a new size on screen or a new style is drawn anew.
  EXPECT_EQ(rasterisedBy([&] { label->SetText("11"); }), 1u);
  EXPECT_EQ(rasterisedBy([&] { numbers->transform().SetLocalScale({0.04f, 0.04f, 1}); }), 1u);
  EXPECT_EQ(rasterisedBy([&] { label->SetFontStyle(FontStyle::Bold); }), 1u);
  EXPECT_NE(graphics.calls()[0].texture, first);
  // Back to a line still cached: found again, not rasterised.
  EXPECT_EQ(rasterisedBy([&] {
              label->SetText("12");
              label->SetFontStyle(FontStyle::Normal);
              numbers->transform().SetLocalScale({0.02f, 0.02f, 1});
            }),
            0u);
  EXPECT_EQ(graphics.calls()[0].texture, first);
  // The cache emptied under it: the label rasterises again rather than drawing a freed texture.
  renderer.Clear();
  EXPECT_EQ(rasterisedBy([] {}), 1u);
  renderer.Clear();
}

}  // namespace
