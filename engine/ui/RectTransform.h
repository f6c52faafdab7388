#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Transform;

/// The rectangle of a UI element, laid out inside its parent's rectangle.
///
/// Anchors (fractions of the parent's rectangle) say which part of the parent the element
/// follows; `anchoredPosition` is the pivot's offset from the anchor point (the anchors' own
/// point blended by the pivot); `sizeDelta` is how much bigger the element is than the span of
/// its anchors. `offsetMin` / `offsetMax` are the lower-left and upper-right corners' distances
/// from their anchors. Units are the canvas's (reference pixels for a screen canvas).
///
/// The element's pose lives in the object's Transform: layout writes the local x and y there,
/// and a move of the Transform itself (its position set directly) shifts `anchoredPosition` to
/// match, so both ways of placing an element agree. Rotation and scale are the Transform's.
class RectTransform : public Component {
 public:
  ENGINE_CLONEABLE(RectTransform)
  enum class Axis { Horizontal = 0, Vertical = 1 };

  /// The element's RectTransform, or nullptr.
  static RectTransform* Of(const GameObject* object);
  /// The element's RectTransform, added when missing.
  static RectTransform* Require(GameObject* object);

  glm::vec2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(glm::vec2 v);
  glm::vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(glm::vec2 v);
  /// Both anchors at once (the usual way to stretch or pin an element).
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  glm::vec2 pivot() const { return pivot_; }
  /// Keeps anchoredPosition, so the rectangle moves around the new pivot.
  void SetPivot(glm::vec2 v);
  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 v);
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 v);
  glm::vec2 offsetMin() const;
  void SetOffsetMin(glm::vec2 v);
  glm::vec2 offsetMax() const;
  void SetOffsetMax(glm::vec2 v);
  /// Makes the element `size` wide (or high) whatever its anchors span.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// The rectangle in the element's own space, relative to its pivot.
  Rect rect() const;
  /// The same rectangle inside a parent rectangle of the given size (what rect() works out from
  /// the parent's own rect(), for passes that already hold it).
  Rect RectIn(glm::vec2 parentSize) const;
  /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(glm::vec3 (&corners)[4]) const;
  void GetLocalCorners(glm::vec3 (&corners)[4]) const;
  /// The same corners as screen points (y up) through the element's canvas.
  void GetScreenCorners(glm::vec2 (&corners)[4]) const;
  /// The pivot as a screen point (y up, pixels of the 1080x1920 surface).
  glm::vec2 ScreenPoint() const;
  /// A screen point in the element's own space (relative to its pivot); false when the
  /// element is seen edge-on or has no size to map through.
  bool ScreenPointToLocalPoint(glm::vec2 screen, glm::vec2& local) const;
  /// Whether a screen point falls inside the rectangle (any rotation, mirrored too).
  bool ContainsScreenPoint(glm::vec2 screen) const;

  /// The parent's RectTransform, or nullptr (a world object holding a canvas).
  RectTransform* parentRect() const;
  /// The nearest canvas above or on this element (its root canvas), or nullptr.
  Canvas* canvas() const;

  /// Puts the object's local x and y where the anchors say; the UI system runs it every frame,
  /// parents first, and every setter runs it at once.
  void UpdateLayout() const;
  /// UpdateLayout with the parent's rectangle already known, as a pass down the tree holds it
  /// (nullptr: the parent has no RectTransform).
  void UpdateLayoutIn(const Rect* parentRect) const;
  /// UpdateLayout for every RectTransform from the top of the tree down to this one.
  void UpdateLayoutChain() const;

  /// Changes with every change of what laying out this element reads or leaves behind (a
  /// setter, a direct move of its Transform taken in, a new place written). While it stays the
  /// same and the element is `placed()`, laying it out again in the same parent rectangle moves
  /// nothing, so a pass may skip it.
  uint64_t layoutVersion() const { return layoutVersion_; }
  /// Whether its Transform still has the parent and the local x and y layout last left it with
  /// (false until it is first laid out, and after a direct move or a new parent).
  bool placed() const {
    const Transform& t = transform();
    const glm::vec3 local = t.localPosition();
    return hasWritten_ && t.parent() == writtenParent_ && local.x == written_.x && local.y == written_.y;
  }

 private:
  void SyncFromTransform() const;
  template <typename AnchorRef>
  void SyncFromTransformWith(AnchorRef anchorReference) const;
  glm::vec2 AnchorReference() const;
  glm::vec2 AnchorReferenceIn(const Rect* parentRect) const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  mutable glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f};
  // The local x/y layout last wrote; a different value means the Transform was moved directly.
  mutable glm::vec2 written_{0.0f};
  mutable bool hasWritten_ = false;
  mutable const Transform* writtenParent_ = nullptr;
  mutable uint64_t layoutVersion_ = 0;
  // Layout asks for these every frame; they are looked up again only when components change.
  ComponentLookup<RectTransform> parentRect_;
  mutable std::vector<ComponentLookup<Canvas>> canvasChain_;  // this object, then each parent
};

}  // namespace engine
