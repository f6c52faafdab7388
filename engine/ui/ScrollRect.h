#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

/// A view onto content bigger than itself, scrolled by dragging with a finger or the mouse.
/// The content is a child of the viewport (by default the scroll view's own element), which
/// clips it. `normalizedPosition` runs 0 to 1 per axis: 0 is the left / bottom end, 1 the
/// right / top end. Movement after a flick (inertia) and the elastic return run on unscaled
/// time, so scrolling works while the game is paused.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  ENGINE_CLONEABLE(ScrollRect)
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* content() const;
  void SetContent(RectTransform* content);
  /// The clipping view; the scroll view's own element when none is set.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport);
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool v) { horizontal_ = v; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool v) { vertical_ = v; }
  MovementType movementType() const { return movementType_; }
  void SetMovementType(MovementType t) { movementType_ = t; }
  /// Seconds the elastic return takes, roughly.
  float elasticity() const { return elasticity_; }
  void SetElasticity(float e) { elasticity_ = e > 0 ? e : 0.1f; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool v) { inertia_ = v; }
  /// Share of the speed left after one second of coasting.
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float r) { decelerationRate_ = r < 0 ? 0 : (r > 1 ? 1 : r); }

  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v);

  glm::vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }

  /// Runs with the normalized position whenever the content moved.
  UIEvent<glm::vec2> onValueChanged;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  void RemapRefs(const CloneMap& map) override;

 private:
  struct Bounds {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 size() const { return max - min; }
  };
  Bounds ViewBounds() const;
  /// The content's rectangle in the viewport's space, widened to the view when smaller.
  Bounds ContentBounds() const;
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  void SetContentPosition(glm::vec2 position);
  void SetAxis(int axis, float value);
  void EnsureClipping();
  void Notify();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;

  glm::vec2 velocity_{0.0f};
  bool dragging_ = false;
  glm::vec2 pointerStart_{0.0f};
  glm::vec2 contentStart_{0.0f};
  glm::vec2 previous_{0.0f};
  bool hasPrevious_ = false;
};

}  // namespace engine
