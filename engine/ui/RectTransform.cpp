/*
 * Turns anchors, pivot and size delta into a rectangle and a local position, and keeps both in
 * step with the object's Transform. Sizes come from above: rect() asks the parent's rect(), up to
 * the topmost one, and reads no position. Placing takes two steps: a sync folds direct moves of
 * the Transform into anchoredPosition_, then UpdateLayoutIn writes the local x and y and remembers
 * them in written_. Setters sync before they change a field and lay out afterwards. Queries in
 * world or screen space lay out the chain of ancestors first.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::Of(const GameObject* object) {
  return object ? object->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::Require(GameObject* object) {
  if (!object) return nullptr;
  if (RectTransform* rt = object->GetComponent<RectTransform>()) return rt;
  return object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? parentRect_.Get(p->gameObject()) : nullptr;
}

// The walk goes on to the top after a hit, so the outermost canvas wins. Each depth has its own
// cached lookup, added the first time the walk gets that deep.
Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  size_t i = 0;
  for (const Transform* t = &transform(); t; t = t->parent(), ++i) {
    if (i == canvasChain_.size()) canvasChain_.emplace_back();
    if (Canvas* c = canvasChain_[i].Get(t->gameObject())) found = c;
  }
  return found;
}

// The result is in the parent's own space, whose origin is the parent's pivot. With a parent
// rectangle from x = -200 to 200, anchors 0.25 and 0.75 and pivot 0, the blend is 0.25 and the
// point lies at x = -100.
glm::vec2 RectTransform::AnchorReferenceIn(const Rect* parentRect) const {
  if (!parentRect) return glm::vec2(0.0f);
  const Rect& pr = *parentRect;
  const glm::vec2 blend = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return pr.min() + pr.size() * blend;
}

glm::vec2 RectTransform::AnchorReference() const {
  RectTransform* parent = parentRect();
  if (!parent) return glm::vec2(0.0f);
  const Rect pr = parent->rect();
  return AnchorReferenceIn(&pr);
}

// Takes the anchor point as a callable, so it is worked out only in the branches that need it and
// the usual unchanged case costs just the comparisons.
template <typename AnchorRef>
void RectTransform::SyncFromTransformWith(AnchorRef anchorReference) const {
  const Transform& t = transform();
  const glm::vec3 local = t.localPosition();
  const glm::vec2 now(local.x, local.y);
  const Transform* parent = t.parent();
  if (hasWritten_ && parent == writtenParent_ && now == written_) return;
  ++layoutVersion_;
  if (!hasWritten_) {
    // A RectTransform added to a placed object keeps the object where it is.
    anchoredPosition_ = now - anchorReference();
    hasWritten_ = true;
  } else if (parent != writtenParent_) {
    // Re-parented: keeping the local values keeps the anchored position; keeping the world
    // position (the local one changed) keeps the element where it is on screen.
    if (now != written_) anchoredPosition_ = now - anchorReference();
  } else {
    // A direct move under the same parent carries over as a difference, which needs no anchor
    // point.
    anchoredPosition_ += now - written_;
  }
  written_ = now;
  writtenParent_ = parent;
}

void RectTransform::SyncFromTransform() const {
  SyncFromTransformWith([this] { return AnchorReference(); });
}

void RectTransform::UpdateLayout() const {
  if (!gameObject()) return;
  RectTransform* parent = parentRect();
  if (!parent) {
    UpdateLayoutIn(nullptr);
    return;
  }
  const Rect pr = parent->rect();
  UpdateLayoutIn(&pr);
}

// The sync must come first: writing the target earlier would wipe out a direct move before
// anchoredPosition_ took it in.
void RectTransform::UpdateLayoutIn(const Rect* parentRect) const {
  if (!gameObject()) return;
  SyncFromTransformWith([&] { return AnchorReferenceIn(parentRect); });
  const glm::vec2 target = AnchorReferenceIn(parentRect) + anchoredPosition_;
  Transform& t = transform();
  const glm::vec3 local = t.localPosition();
  // Writing only on a difference keeps layoutVersion_ still for an element already in place, which
  // lets a pass skip it.
  if (local.x != target.x || local.y != target.y) {
    t.SetLocalPosition({target.x, target.y, local.z});
    ++layoutVersion_;
  }
  written_ = target;
}

// A world matrix depends on the local position of each ancestor, so all of them are placed,
// topmost first. The walk collects at most 64 levels and ends at a parent without a RectTransform.
void RectTransform::UpdateLayoutChain() const {
  const RectTransform* chain[64];
  int n = 0;
  for (const RectTransform* r = this; r && n < 64; r = r->parentRect()) chain[n++] = r;
  while (n > 0) chain[--n]->UpdateLayout();
}

glm::vec2 RectTransform::anchoredPosition() const {
  if (gameObject()) SyncFromTransform();
  return anchoredPosition_;
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
  if (gameObject()) SyncFromTransform();
  ++layoutVersion_;
  anchorMin_ = v;
  UpdateLayout();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
  if (gameObject()) SyncFromTransform();
  ++layoutVersion_;
  anchorMax_ = v;
  UpdateLayout();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  if (gameObject()) SyncFromTransform();
  ++layoutVersion_;
  anchorMin_ = min;
  anchorMax_ = max;
  UpdateLayout();
}

void RectTransform::SetPivot(glm::vec2 v) {
  if (gameObject()) SyncFromTransform();
  ++layoutVersion_;
  pivot_ = v;
  UpdateLayout();
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  // Without this sync, the one inside UpdateLayout would add a pending direct move on top of the
  // new value.
  if (gameObject()) SyncFromTransform();
  ++layoutVersion_;
  anchoredPosition_ = v;
  UpdateLayout();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
  if (gameObject()) SyncFromTransform();
  ++layoutVersion_;
  sizeDelta_ = v;
  UpdateLayout();
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }

glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

void RectTransform::SetOffsetMin(glm::vec2 v) {
  ++layoutVersion_;
  const glm::vec2 change = v - offsetMin();
  sizeDelta_ -= change;
  anchoredPosition_ += change * (glm::vec2(1.0f) - pivot_);
  UpdateLayout();
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
  ++layoutVersion_;
  const glm::vec2 change = v - offsetMax();
  sizeDelta_ += change;
  anchoredPosition_ += change * pivot_;
  UpdateLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  RectTransform* parent = parentRect();
  const float parentSize = parent ? parent->rect().size()[i] : 0.0f;
  glm::vec2 sd = sizeDelta_;
  // A parent 400 wide with anchors 0 and 1 needs a delta of -100 for a width of 300.
  sd[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(sd);
}

Rect RectTransform::rect() const {
  RectTransform* parent = parentRect();
  return RectIn(parent ? parent->rect().size() : glm::vec2(0.0f));
}

Rect RectTransform::RectIn(glm::vec2 parentSize) const {
  // Without a parent rectangle the size is sizeDelta_ alone. The minimum is negative for a pivot
  // inside the rectangle: width 380 at pivot 0.5 starts at -190.
  const glm::vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  const glm::vec2 min = -pivot_ * size;
  return {min.x, min.y, size.x, size.y};
}

void RectTransform::GetLocalCorners(glm::vec3 (&corners)[4]) const {
  const Rect r = rect();
  corners[0] = {r.xMin(), r.yMin(), 0};
  corners[1] = {r.xMin(), r.yMax(), 0};
  corners[2] = {r.xMax(), r.yMax(), 0};
  corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(glm::vec3 (&corners)[4]) const {
  UpdateLayoutChain();
  GetLocalCorners(corners);
  const glm::mat4& m = transform().localToWorldMatrix();
  for (auto& c : corners) c = glm::vec3(m * glm::vec4(c, 1.0f));
}

void RectTransform::GetScreenCorners(glm::vec2 (&corners)[4]) const {
  glm::vec3 world[4];
  GetWorldCorners(world);
  Canvas* c = canvas();
  for (int i = 0; i < 4; ++i) corners[i] = c ? c->WorldToScreenPoint(world[i]) : glm::vec2(world[i]);
}

glm::vec2 RectTransform::ScreenPoint() const {
  UpdateLayoutChain();
  const glm::vec3 world = transform().position();
  Canvas* c = canvas();
  return c ? c->WorldToScreenPoint(world) : glm::vec2(world);
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screen, glm::vec2& local) const {
  UpdateLayoutChain();
  // The canvases' projections are affine (orthographic), so three points fix the mapping.
  const glm::mat4& m = transform().localToWorldMatrix();
  Canvas* c = canvas();
  auto project = [&](glm::vec2 p) {
    const glm::vec3 w(m * glm::vec4(p, 0.0f, 1.0f));
    return c ? c->WorldToScreenPoint(w) : glm::vec2(w);
  };
  const glm::vec2 o = project({0, 0});
  const glm::vec2 ex = project({1, 0}) - o;
  const glm::vec2 ey = project({0, 1}) - o;
  // The determinant is the signed area of the projected unit square. It is negative for a mirrored
  // element, and the division below cancels that sign.
  const float det = ex.x * ey.y - ex.y * ey.x;
  if (!std::isfinite(det) || std::abs(det) < 1e-12f) return false;
  const glm::vec2 d = screen - o;
  // Solves d = local.x * ex + local.y * ey. At scale 2, d = (20, 40) gives det 4 and local (10,
  // 20). On failure `local` is left untouched.
  local = {(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
  return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  glm::vec2 local;
  return ScreenPointToLocalPoint(screen, local) && rect().Contains(local);
}

}  // namespace engine
