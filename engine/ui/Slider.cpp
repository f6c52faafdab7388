/*
 * Keeps a number inside a range and mirrors it onto a fill and a handle, mostly by moving their
 * anchors. Setters that affect the number end in Set, which clamps, stores, updates the visuals
 * and then notifies. Pointer input runs the other way: a screen point becomes a fraction of the
 * track, then a value, and goes through that same path. UpdateVisuals and FollowPointer both flip
 * the fraction for reversed directions and have to agree on it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamp(float v) const {
  const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  // NaN is the one value unequal to itself. std::clamp would let it through, and Set would then
  // see a change on each call.
  if (v != v) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  // Rounding can leave a fractional range: with 0 to 2.6, 2.6 rounds to 3 and is brought back to
  // 2.6.
  return std::clamp(v, lo, hi);
}

void Slider::Set(float v, bool notify) {
  const float c = Clamp(v);
  const bool changed = c != value_;
  value_ = c;
  UpdateVisuals();
  // Listeners run last, so they read the new value and may set it again; setting the same value
  // ends there because nothing changed.
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  if (std::abs(maxValue_ - minValue_) < 1e-12f) return 0.0f;
  // Works with min above max too, since both signs flip: from 10 to 0, a value of 7.5 gives -2.5 /
  // -10 = 0.25.
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
  if (n != n) n = 0;
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

RectTransform* Slider::fillRect() const { return fillRect_.Get(); }
void Slider::SetFillRect(RectTransform* rt) {
  fillRect_.Reset(rt);
  UpdateVisuals();
}
RectTransform* Slider::handleRect() const { return handleRect_.Get(); }
void Slider::SetHandleRect(RectTransform* rt) {
  handleRect_.Reset(rt);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int a = axis();
  if (RectTransform* fill = fillRect()) {
    Image* img = fill->gameObject()->GetComponent<Image>();
    if (img && img->type() == Image::Type::Filled) {
      img->SetFillAmount(n);
    } else {
      glm::vec2 mn(0.0f), mx(1.0f);
      if (reversed()) {
        // The fill grows from the far end: a fraction of 0.25 spans 0.75 to 1.
        mn[a] = 1.0f - n;
      } else {
        mx[a] = n;
      }
      fill->SetAnchors(mn, mx);
    }
  }
  if (RectTransform* handle = handleRect()) {
    glm::vec2 mn(0.0f), mx(1.0f);
    // Both anchors meet on the sliding axis, while the other axis stretches across the parent.
    mn[a] = mx[a] = reversed() ? 1.0f - n : n;
    handle->SetAnchors(mn, mx);
  }
}

void Slider::FollowPointer(const PointerEventData& e) {
  // The track is the handle's or the fill's parent, as the usual slider layout has it.
  RectTransform* track = nullptr;
  if (RectTransform* h = handleRect()) track = h->parentRect();
  if (!track)
    if (RectTransform* f = fillRect()) track = f->parentRect();
  if (!track) track = RectTransform::Of(gameObject());
  glm::vec2 local;
  if (!track || !track->ScreenPointToLocalPoint(e.position, local)) return;
  const Rect r = track->rect();
  const int a = axis();
  if (r.size()[a] <= 0) return;
  float n = std::clamp((local[a] - r.min()[a]) / r.size()[a], 0.0f, 1.0f);
  // Undoes the flip in UpdateVisuals: a pointer at 0.75 gives 0.25, which is drawn at 0.75, under
  // the pointer.
  if (reversed()) n = 1.0f - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable() && isActiveAndEnabled()) FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable() && isActiveAndEnabled()) FollowPointer(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::Awake() {
  Selectable::Awake();
  // Clamped directly instead of through Set, so waking does not raise onValueChanged.
  value_ = Clamp(value_);
  UpdateVisuals();
}

void Slider::RemapRefs(const CloneMap& map) {
  Selectable::RemapRefs(map);
  map.Remap(fillRect_, handleRect_);
}

}  // namespace engine
