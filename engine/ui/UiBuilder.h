#pragma once
// Small helpers that build UI trees in code: one call per element, so a screen's builder reads
// as the list of what is on it.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Color.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class Button;
class Canvas;
class Engine;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

namespace ui {

/// A new element under `parent`: anchors, pivot, the pivot's offset from the anchors and the
/// size beyond the anchors' span (see RectTransform).
RectTransform* Element(Transform& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                       glm::vec2 position, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f});
/// An element of a fixed size around a point offset from the parent's centre.
RectTransform* Centered(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size);
/// An element pinned at a point of the parent given as fractions (0,0 bottom-left, 1,1 top-right);
/// its pivot is the same point of itself, so (1,1) hangs it from the top-right corner.
RectTransform* Pinned(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);
/// An element filling the parent less an inset at each edge.
RectTransform* Stretched(Transform& parent, const std::string& name, const Padding& inset = {});
/// A full-width band along the top (or bottom, with `top` false) of the parent.
RectTransform* Band(Transform& parent, const std::string& name, bool top, float height, float offset = 0);

/// A screen canvas object drawn above those of lower order.
Canvas* ScreenCanvas(Engine& engine, const std::string& name, int sortingOrder);

/// A flat colour, or a sprite tinted by it.
Image* AddImage(RectTransform* rect, const Color& color, const std::string& sprite = "");
/// A nine-sliced sprite: corners keep their size (times `sliceScale`) at any element size.
Image* AddSliced(RectTransform* rect, const std::string& sprite, const Color& color, float sliceScale = 1.0f);
/// A text on the element, not catching pointers.
Text* AddText(RectTransform* rect, const std::string& text, int size, TextAnchor alignment = TextAnchor::MiddleCenter,
              const Color& color = Color::White());
/// A text filling the parent (less a side margin).
Text* Label(Transform& parent, const std::string& text, int size, TextAnchor alignment = TextAnchor::MiddleCenter,
            const Color& color = Color::White(), float margin = 0);
/// An icon of the icon font filling the parent, centred.
Text* Icon(Transform& parent, char32_t glyph, int size, const Color& color = Color::White());
/// Makes the element a button that shrinks a little while pressed.
Button* AddButton(RectTransform* rect, float pressedScale = 0.94f);

/// Adds a layout to the element (see LayoutGroup).
VerticalLayoutGroup* Column(RectTransform* rect, float spacing, const Padding& padding = {},
                            TextAnchor alignment = TextAnchor::UpperCenter);
HorizontalLayoutGroup* Row(RectTransform* rect, float spacing, const Padding& padding = {},
                           TextAnchor alignment = TextAnchor::MiddleCenter);
GridLayoutGroup* Grid(RectTransform* rect, glm::vec2 cellSize, glm::vec2 spacing, int columns = 0,
                      const Padding& padding = {});

}  // namespace ui
}  // namespace engine
