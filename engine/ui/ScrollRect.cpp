/*
 * Scrolls content by changing its anchoredPosition, with all limits measured in the viewport's own
 * space. ContentBounds and ViewBounds feed CalculateOffset, which gives the move that would close
 * a gap at an edge; dragging, springing back and clamping all build on it. A drag records its
 * start, then places the content from there on each event. LateUpdate runs the movement after
 * release, estimates speed during a drag and reports position changes by comparing with previous_.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// How far content follows a drag beyond its end: less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
  // The result nears viewSize but never passes it: a pull of 100 in a view of 500 gives about
  // 49.5.
  if (viewSize <= 0) return 0;
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped approach of `current` to `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((target - current > 0.0f) == (out > target)) {
    // Landing on the target also ends the motion, as the velocity becomes 0.
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0.0f;
  }
  return out;
}

}  // namespace

RectTransform* ScrollRect::content() const { return content_.Get(); }

void ScrollRect::SetContent(RectTransform* content) {
  content_.Reset(content);
  // The next LateUpdate then records the new content's position without reporting it as a scroll
  // or reading a speed from the jump.
  hasPrevious_ = false;
}

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return gameObject() ? RectTransform::Require(gameObject()) : nullptr;
}

void ScrollRect::SetViewport(RectTransform* viewport) {
  viewport_.Reset(viewport);
  EnsureClipping();
}

void ScrollRect::EnsureClipping() {
  RectTransform* v = viewport();
  if (v && !v->gameObject()->GetComponent<Mask>()) v->gameObject()->AddComponent<Mask>();
}

void ScrollRect::Awake() { EnsureClipping(); }

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* v = viewport();
  const Rect r = v->rect();
  return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* c = content();
  RectTransform* v = viewport();
  if (!c || !v) return {};
  // The matrix below reads the content's Transform, so pending layout has to be written first.
  c->UpdateLayout();
  const glm::mat4 toView = v->transform().worldToLocalMatrix() * c->transform().localToWorldMatrix();
  glm::vec3 corners[4];
  c->GetLocalCorners(corners);
  Bounds b;
  b.min = b.max = glm::vec2(toView * glm::vec4(corners[0], 1.0f));
  for (const auto& corner : corners) {
    const glm::vec2 p(toView * glm::vec4(corner, 1.0f));
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  // Content smaller than the view counts as view-sized, placed by its pivot.
  const Bounds view = ViewBounds();
  const glm::vec2 pivot = c->pivot();
  for (int i = 0; i < 2; ++i) {
    const float excess = view.size()[i] - b.size()[i];
    if (excess > 0) {
      // A content 200 high in a view of 500 has an excess of 300. With pivot y = 1 all of it goes
      // below, so the content rests at the top.
      b.min[i] -= excess * pivot[i];
      b.max[i] += excess * (1.0f - pivot[i]);
    }
  }
  return b;
}

// Returns what to add, after a move by `delta`, to close a gap: a low edge at 20 in a view
// starting at 0 gives -20. ContentBounds spans at least the view, so only one side of an axis can
// have a gap. The small tolerance keeps rounding from starting a correction.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset(0.0f);
  if (movementType_ == MovementType::Unrestricted || !content()) return offset;
  const Bounds view = ViewBounds();
  const Bounds c = ContentBounds();
  const bool axes[2] = {horizontal_, vertical_};
  for (int i = 0; i < 2; ++i) {
    if (!axes[i]) continue;
    const float mn = c.min[i] + delta[i], mx = c.max[i] + delta[i];
    if (mn > view.min[i] + 1e-3f) {
      offset[i] = view.min[i] - mn;
    } else if (mx < view.max[i] - 1e-3f) {
      offset[i] = view.max[i] - mx;
    }
  }
  return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
  RectTransform* c = content();
  if (!c) return;
  const glm::vec2 now = c->anchoredPosition();
  if (!horizontal_) position.x = now.x;
  if (!vertical_) position.y = now.y;
  if (position != now) c->SetAnchoredPosition(position);
}

glm::vec2 ScrollRect::normalizedPosition() const {
  if (!content()) return glm::vec2(0.0f);
  const Bounds view = ViewBounds();
  const Bounds c = ContentBounds();
  glm::vec2 out(0.0f);
  for (int i = 0; i < 2; ++i) {
    const float hidden = c.size()[i] - view.size()[i];
    if (hidden <= 1e-3f) {
      out[i] = view.min[i] > c.min[i] + 1e-3f ? 1.0f : 0.0f;
    } else {
      // 0 means the low edges meet, 1 the high ones. A view from 0 to 500 over content from -300
      // to 700 hides 500, so the result is 300 / 500 = 0.6.
      out[i] = (view.min[i] - c.min[i]) / hidden;
    }
  }
  return out;
}

void ScrollRect::SetAxis(int axis, float value) {
  RectTransform* c = content();
  // The self-comparison rejects NaN, which would otherwise stick in the content's position.
  if (!c || value != value) return;
  const Bounds view = ViewBounds();
  const Bounds b = ContentBounds();
  const float hidden = b.size()[axis] - view.size()[axis];
  // The inverse of normalizedPosition: 0.6 with 500 hidden puts the content's low edge 300 below
  // the view's.
  const float contentMin = view.min[axis] - value * hidden;
  glm::vec2 pos = c->anchoredPosition();
  const float target = pos[axis] + contentMin - b.min[axis];
  if (std::abs(target - pos[axis]) > 1e-3f) {
    pos[axis] = target;
    c->SetAnchoredPosition(pos);
    velocity_[axis] = 0;
    // Recorded here so that LateUpdate does not report the same move a second time.
    previous_ = pos;
    hasPrevious_ = true;
    Notify();
  }
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
  SetAxis(0, p.x);
  SetAxis(1, p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetAxis(0, v); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetAxis(1, v); }

// A press stops content that is still gliding.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* c = content();
  if (!c || !isActiveAndEnabled()) return;
  // From where the finger went down, so the content follows it exactly (the drag threshold
  // is not lost).
  if (!viewport()->ScreenPointToLocalPoint(e.pressPosition, pointerStart_)) return;
  contentStart_ = c->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content();
  if (!dragging_ || !c || !isActiveAndEnabled()) return;
  glm::vec2 local;
  if (!viewport()->ScreenPointToLocalPoint(e.position, local)) return;
  // Measured from the start of the drag rather than summed per event, so errors do not build up.
  glm::vec2 position = contentStart_ + (local - pointerStart_);
  const glm::vec2 offset = CalculateOffset(position - c->anchoredPosition());
  // This puts the content at its limit; the elastic branch then gives back a damped part of the
  // pull. Pulled 100 too far in a view of 500, it ends about 49.5 beyond the edge.
  position += offset;
  if (movementType_ == MovementType::Elastic) {
    const Bounds view = ViewBounds();
    for (int i = 0; i < 2; ++i)
      if (offset[i] != 0) position[i] -= RubberDelta(offset[i], view.size()[i]);
  }
  SetContentPosition(position);
}

// velocity_ is kept, so LateUpdate can carry the content on from the drag's last speed.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::Notify() { onValueChanged.Invoke(normalizedPosition()); }

void ScrollRect::LateUpdate() {
  RectTransform* c = content();
  if (!c) return;
  const float dt = Engine::Current().unscaledDeltaTime();
  const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
  if (!dragging_ && dt > 0 && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
    glm::vec2 position = c->anchoredPosition();
    for (int i = 0; i < 2; ++i) {
      // Beyond an edge the spring replaces inertia on that axis, starting from the current speed
      // so the motion has no break.
      if (movementType_ == MovementType::Elastic && offset[i] != 0) {
        float speed = velocity_[i];
        position[i] = SmoothDamp(position[i], position[i] + offset[i], speed, elasticity_, dt);
        if (std::abs(speed) < 1) speed = 0;
        velocity_[i] = speed;
      } else if (inertia_) {
        // The rate is the share of speed left after one second, however the frames divide it: 0.1
        // turns 1000 into 100.
        velocity_[i] *= std::pow(decelerationRate_, dt);
        if (std::abs(velocity_[i]) < 1) velocity_[i] = 0;
        position[i] += velocity_[i] * dt;
      } else {
        velocity_[i] = 0;
      }
    }
    if (movementType_ == MovementType::Clamped) {
      // Checked again with the new position, since this frame's glide may have crossed an edge.
      // Only the axis that hit it loses its speed.
      const glm::vec2 clamp = CalculateOffset(position - c->anchoredPosition());
      position += clamp;
      for (int i = 0; i < 2; ++i)
        if (clamp[i] != 0) velocity_[i] = 0;
    }
    SetContentPosition(position);
  }
  const glm::vec2 now = c->anchoredPosition();
  if (dragging_ && inertia_ && dt > 0 && hasPrevious_) {
    const glm::vec2 v = (now - previous_) / dt;
    // Blends in the newest speed, 16% of the way for a 0.016 s frame, so one uneven frame does not
    // decide the throw. The cap stops long frames from overshooting the measured speed.
    velocity_ = velocity_ + (v - velocity_) * std::min(1.0f, dt * 10.0f);
  }
  // Comparing positions also catches moves made directly on the content. The speed estimate above
  // needs the old previous_, so it is updated last.
  if (!hasPrevious_ || now != previous_) {
    if (hasPrevious_) Notify();
    previous_ = now;
    hasPrevious_ = true;
  }
}

void ScrollRect::RemapRefs(const CloneMap& map) { map.Remap(content_, viewport_); }

}  // namespace engine
