/*
 * Arranges child rectangles in a row, a column or a grid. Arrange gathers the children, works out
 * their sizes, may resize its own rectangle to fit them, then reads that rectangle again before
 * aligning, so the order matters. Place turns each top-left corner and size into anchors and a
 * pivot position.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// The result is a member buffer, refilled by the next call. Inactive children and those without a
// RectTransform are left out, while lookups_ stays indexed by sibling position so that each slot
// keeps serving the same child.
const std::vector<RectTransform*>& LayoutGroup::Children() const {
  children_.clear();
  childIndex_.clear();
  const std::vector<Transform*>& all = transform().children();
  if (lookups_.size() < all.size()) lookups_.resize(all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    GameObject* child = all[i]->gameObject();
    if (!child->activeSelf()) continue;
    if (RectTransform* rt = lookups_[i].rect.Get(child)) {
      children_.push_back(rt);
      childIndex_.push_back(i);
    }
  }
  return children_;
}

// Needs a preceding Children() call, and `i` counts in its result. With the second of three
// siblings inactive, child 1 is sibling 2, and childIndex_ leads to that slot.
const Text* LayoutGroup::ChildText(size_t i) const {
  return lookups_[childIndex_[i]].text.Get(children_[i]->gameObject());
}

void LayoutGroup::Place(RectTransform* child, glm::vec2 topLeft, glm::vec2 size) {
  const glm::vec2 corner(0.0f, 1.0f);
  if (child->anchorMin() != corner || child->anchorMax() != corner) child->SetAnchors(corner, corner);
  if (child->sizeDelta() != size) child->SetSizeDelta(size);
  const glm::vec2 p = child->pivot();
  // The position is that of the pivot: a 100x40 child at (10, -20) with a centred pivot goes to
  // (60, -40). Setters run only on a difference, so a settled layout writes nothing.
  const glm::vec2 position(topLeft.x + p.x * size.x, topLeft.y - (1.0f - p.y) * size.y);
  if (child->anchoredPosition() != position) child->SetAnchoredPosition(position);
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
  RectTransform* self = SelfRect();
  if (!self) return;
  const std::vector<RectTransform*>& children = Children();
  const int main = vertical_ ? 1 : 0, cross = 1 - main;
  const float padMainStart = vertical_ ? padding.top : padding.left;
  const float padMainEnd = vertical_ ? padding.bottom : padding.right;
  const float padCrossStart = vertical_ ? padding.left : padding.top;

  std::vector<glm::vec2>& sizes = sizes_;
  sizes.clear();
  float total = 0;
  // The children's rectangles are worked out in this one: the same as each one's rect().
  const glm::vec2 selfSize = self->rect().size();
  for (size_t i = 0; i < children.size(); ++i) {
    sizes.push_back(children[i]->RectIn(selfSize).size());
    if (fitTextWidth && !vertical_)
      if (const Text* text = ChildText(i)) sizes.back().x = std::ceil(text->preferredWidth());
    total += sizes.back()[main];
  }
  const float gaps = children.empty() ? 0.0f : spacing * static_cast<float>(children.size() - 1);
  if (fitToContent) {
    const float length = padMainStart + padMainEnd + total + gaps;
    if (std::abs(self->rect().size()[main] - length) > 1e-3f)
      self->SetSizeWithCurrentAnchors(vertical_ ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal,
                                      length);
  }
  const glm::vec2 inner = self->rect().size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
  float free = inner[main] - total - gaps;
  // Spare length is shared equally, whatever the child's size: sizes 100 and 50 with spacing 10 in
  // 300 leave 140, giving 170 and 120. Nothing is then left for the alignment to shift.
  if (childForceExpand && !children.empty() && free > 0) {
    const float share = free / static_cast<float>(children.size());
    for (glm::vec2& s : sizes) s[main] += share;
    free = 0;
  }
  const float mainFactor = vertical_ ? VerticalFactor(childAlignment) : HorizontalFactor(childAlignment);
  const float crossFactor = vertical_ ? HorizontalFactor(childAlignment) : VerticalFactor(childAlignment);
  // When the children overflow, free is negative and counts as 0, so the first stays at the
  // leading padding.
  float along = padMainStart + std::max(free, 0.0f) * mainFactor;
  for (size_t i = 0; i < children.size(); ++i) {
    glm::vec2 size = sizes[i];
    if (childControlCross) size[cross] = std::max(inner[cross], 0.0f);
    const float across = padCrossStart + (inner[cross] - size[cross]) * crossFactor;
    glm::vec2 topLeft;
    topLeft[main] = along;
    topLeft[cross] = across;
    // Distances run right and down from the corner; y is up.
    Place(children[i], {topLeft.x, -topLeft.y}, size);
    along += size[main] + spacing;
  }
}

int GridLayoutGroup::ColumnsFor(float innerWidth) const {
  if (columns > 0) return columns;
  const float step = cellSize.x + spacing.x;
  if (step <= 0) return 1;
  // n cells have n - 1 gaps, hence the extra spacing: width 320 with cells of 100 and gaps of 10
  // gives 330 / 110 = 3. The small addend keeps rounding from losing a column, and the minimum of
  // 1 keeps Arrange from dividing by zero.
  return std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x) / step + 1e-4f)));
}

void GridLayoutGroup::Arrange() {
  RectTransform* self = SelfRect();
  if (!self) return;
  const std::vector<RectTransform*>& children = Children();
  const float innerWidth = self->rect().width - padding.left - padding.right;
  const int cols = ColumnsFor(innerWidth);
  const int count = static_cast<int>(children.size());
  // Rounds up: 7 children in 3 columns take 3 rows, and none take 0.
  const int rows = (count + cols - 1) / cols;
  const float blockHeight = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.0f;
  if (fitToContent) {
    const float length = padding.top + padding.bottom + blockHeight;
    if (std::abs(self->rect().height - length) > 1e-3f)
      self->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, length);
  }
  const float innerHeight = self->rect().height - padding.top - padding.bottom;
  // Only occupied columns are aligned, so 2 children in a 4-column grid are placed as a pair.
  const int usedCols = std::min(cols, std::max(count, 1));
  const float blockWidth = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
  const float left = padding.left + std::max(innerWidth - blockWidth, 0.0f) * HorizontalFactor(childAlignment);
  const float top = padding.top + std::max(innerHeight - blockHeight, 0.0f) * VerticalFactor(childAlignment);
  for (int i = 0; i < count; ++i) {
    const int col = i % cols, row = i / cols;
    Place(children[i], {left + col * (cellSize.x + spacing.x), -(top + row * (cellSize.y + spacing.y))}, cellSize);
  }
}

}  // namespace engine
