/*
 * Builds UI objects in code: one set of functions creates child objects with a placed rectangle,
 * the other adds a graphic, button or layout group to a rectangle that already exists. The
 * placement functions all go through Element and differ only in the anchors, pivot and offsets
 * they hand it. Label and Icon do both steps, making a stretched child and putting text on it.
 * Each function returns the new component, so callers can adjust it further or pass its rectangle
 * on.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IconFont.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

RectTransform* Element(Transform& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                       glm::vec2 position, glm::vec2 size, glm::vec2 pivot) {
  // The object is made in the current engine, so that must be the engine `parent` belongs to.
  GameObject* go = Engine::Current().CreateObject(name);
  go->transform().SetParent(&parent, false);
  go->SetLayer(parent.gameObject()->layer());
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return rt;
}

RectTransform* Centered(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
  return Element(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

// The anchor doubles as the pivot, so `offset` runs between matching corners: anchor {1, 1} with
// offset {-10, -10} puts the element's top right corner 10 units inside the parent's.
RectTransform* Pinned(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
  return Element(parent, name, anchor, anchor, offset, size, anchor);
}

RectTransform* Stretched(Transform& parent, const std::string& name, const Padding& inset) {
  RectTransform* rt = Element(parent, name, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // Insets count inwards, so right and top are negated: in a parent 100 wide, left 10 and right 20
  // give a span from 10 to 80.
  rt->SetOffsetMin({inset.left, inset.bottom});
  rt->SetOffsetMax({-inset.right, -inset.top});
  return rt;
}

RectTransform* Band(Transform& parent, const std::string& name, bool top, float height, float offset) {
  const float y = top ? 1.0f : 0.0f;
  // `offset` also counts inwards: a top band of height 50 and offset 20 covers 20 to 70 units
  // below the parent's top edge. The zero width adds nothing to the stretched anchors, leaving the
  // parent's full width.
  return Element(parent, name, {0, y}, {1, y}, {0, top ? -offset : offset}, {0, height}, {0.5f, y});
}

Canvas* ScreenCanvas(Engine& engine, const std::string& name, int sortingOrder) {
  auto* canvas = engine.CreateObject(name)->AddComponent<Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  return canvas;
}

Image* AddImage(RectTransform* rect, const Color& color, const std::string& sprite) {
  auto* img = rect->gameObject()->AddComponent<Image>();
  img->SetColor(color);
  img->SetSprite(sprite);
  return img;
}

Image* AddSliced(RectTransform* rect, const std::string& sprite, const Color& color, float sliceScale) {
  Image* img = AddImage(rect, color, sprite);
  img->SetType(Image::Type::Sliced);
  img->SetSliceScale(sliceScale);
  return img;
}

Text* AddText(RectTransform* rect, const std::string& text, int size, TextAnchor alignment, const Color& color) {
  auto* label = rect->gameObject()->AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetAlignment(alignment);
  label->SetColor(color);
  // Hit tests skip the text, so a press on it reaches whatever graphic lies behind.
  label->SetRaycastTarget(false);
  return label;
}

Text* Label(Transform& parent, const std::string& text, int size, TextAnchor alignment, const Color& color,
            float margin) {
  RectTransform* rt = Stretched(parent, "Label", Padding::Symmetric(margin, 0));
  return AddText(rt, text, size, alignment, color);
}

Text* Icon(Transform& parent, char32_t glyph, int size, const Color& color) {
  RectTransform* rt = Stretched(parent, "Icon");
  Text* icon = AddText(rt, IconFont::Glyph(glyph), size, TextAnchor::MiddleCenter, color);
  icon->SetFont(IconFont::Get());
  // A glyph larger than the rectangle spills over its edges instead of being wrapped or cut.
  icon->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  icon->SetVerticalOverflow(VerticalWrapMode::Overflow);
  return icon;
}

// Adds no graphic: presses arrive only through a raycast target on this object or below it.
Button* AddButton(RectTransform* rect, float pressedScale) {
  auto* button = rect->gameObject()->AddComponent<Button>();
  button->SetPressedScale(pressedScale);
  return button;
}

VerticalLayoutGroup* Column(RectTransform* rect, float spacing, const Padding& padding, TextAnchor alignment) {
  auto* layout = rect->gameObject()->AddComponent<VerticalLayoutGroup>();
  layout->spacing = spacing;
  layout->padding = padding;
  layout->childAlignment = alignment;
  return layout;
}

HorizontalLayoutGroup* Row(RectTransform* rect, float spacing, const Padding& padding, TextAnchor alignment) {
  auto* layout = rect->gameObject()->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = spacing;
  layout->padding = padding;
  layout->childAlignment = alignment;
  return layout;
}

GridLayoutGroup* Grid(RectTransform* rect, glm::vec2 cellSize, glm::vec2 spacing, int columns, const Padding& padding) {
  auto* layout = rect->gameObject()->AddComponent<GridLayoutGroup>();
  layout->cellSize = cellSize;
  layout->spacing = spacing;
  layout->columns = columns;
  layout->padding = padding;
  return layout;
}

}  // namespace engine::ui
