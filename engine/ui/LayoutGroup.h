#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/ComponentLookup.h"

namespace engine {

class RectTransform;
class Text;

/// Space kept free inside an element's edges, in canvas units.
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  static Padding All(float v) { return {v, v, v, v}; }
  static Padding Symmetric(float horizontal, float vertical) { return {horizontal, horizontal, vertical, vertical}; }
};

/// Places the active children of its element one after another, so a menu is written as a
/// list of parts instead of hand-computed positions. Children are placed at start and every
/// frame before drawing (a child shown or hidden moves the others); `Arrange` does it at once.
/// Each child is pinned to the top-left corner of the inner area and keeps its pivot.
class LayoutGroup : public Component {
 public:
  Padding padding;
  /// Where the block of children sits when it is smaller than the inner area.
  TextAnchor childAlignment = TextAnchor::UpperCenter;
  /// Makes the element as long as its children need along the layout (lists in a scroll view).
  bool fitToContent = false;

  /// Places the children now.
  virtual void Arrange() = 0;

  void Start() override { Arrange(); }
  void LateUpdate() override { Arrange(); }

 protected:
  /// The active children that have a rectangle, in order (kept until the next call).
  const std::vector<RectTransform*>& Children() const;
  /// The element's own rectangle component, or nullptr.
  RectTransform* SelfRect() const { return self_.Get(gameObject()); }
  /// The text on the i-th of the children just listed, or nullptr.
  const Text* ChildText(size_t i) const;
  /// Puts a child's rectangle with its top-left corner at `topLeft` (y up, from the element's
  /// top-left corner) and the given size.
  static void Place(RectTransform* child, glm::vec2 topLeft, glm::vec2 size);

 private:
  // Arranged every frame: the components looked up again only when an object's change.
  struct ChildLookup {
    ComponentLookup<RectTransform> rect;
    ComponentLookup<Text> text;
  };
  ComponentLookup<RectTransform> self_;
  mutable std::vector<ChildLookup> lookups_;  // by child index
  mutable std::vector<RectTransform*> children_;
  mutable std::vector<size_t> childIndex_;  // each listed child's index among all children
};

/// A row or a column with `spacing` between children. Along the layout each child keeps its own
/// length unless `childForceExpand` shares out the space left; across it, `childControlCross`
/// stretches every child to the inner area, otherwise each keeps its size and is aligned.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpand = false;
  bool childControlCross = false;
  /// In a row, a child holding a text is as wide as its text (icon-and-label groups).
  bool fitTextWidth = false;

  void Arrange() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
  std::vector<glm::vec2> sizes_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  ENGINE_CLONEABLE(VerticalLayoutGroup)
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  ENGINE_CLONEABLE(HorizontalLayoutGroup)
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

/// Cells of one size in rows, left to right and top to bottom. `columns` fixes the number of
/// columns; 0 fits as many as the inner width holds (at least one).
class GridLayoutGroup : public LayoutGroup {
 public:
  ENGINE_CLONEABLE(GridLayoutGroup)
  glm::vec2 cellSize{100.0f};
  glm::vec2 spacing{0.0f};
  int columns = 0;

  void Arrange() override;
  /// Columns used for an inner width.
  int ColumnsFor(float innerWidth) const;
};

}  // namespace engine
