#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

/// A value between `minValue` and `maxValue`, shown by a fill (its anchors, or the fill amount
/// of a filled image) and an optional handle, and set by pressing or dragging along it.
/// The value is always kept inside the range (whichever of min and max is larger).
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  ENGINE_CLONEABLE(Slider)
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue() const { return minValue_; }
  void SetMinValue(float v);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool v);
  float value() const { return value_; }
  /// Clamped to the range (rounded with whole numbers); onValueChanged runs when it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// 0 at min, 1 at max (0 when min equals max).
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  RectTransform* fillRect() const;
  void SetFillRect(RectTransform* rt);
  RectTransform* handleRect() const;
  void SetHandleRect(RectTransform* rt);

  UIEvent<float> onValueChanged;

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void Awake() override;
  void RemapRefs(const CloneMap& map) override;

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void FollowPointer(const PointerEventData& e);
  int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
};

}  // namespace engine
