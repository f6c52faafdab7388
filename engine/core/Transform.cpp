/*
 * Keeps a tree of local poses and derives world values from it on demand. Local setters write
 * their field and call MarkDirty, which flags the subtree; localToWorldMatrix later rebuilds and
 * caches what is flagged, parents first. World setters convert the wanted value into the parent's
 * space and go through the local ones. The quaternion and the Euler angles describe the same
 * rotation, with the angles recomputed only when read while stale. Changes of parent or sibling
 * order stamp the root with a new tree version, separately from the pose versions.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

glm::quat EulerToQuat(const glm::vec3& d) {
  glm::vec3 r = glm::radians(d);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // Applied to a vector, this turns about Z first, then X, then Y. QuatToEuler inverts exactly
  // this order, so the two must change together.
  return qy * qx * qz;
}

namespace {
float Wrap360(float deg) {
  float w = std::fmod(deg, 360.0f);
  if (w < 0) w += 360.0f;
  // Rounding can turn 0 into a tiny negative angle: -0.0001 becomes 359.9999 above and is snapped
  // to 0 here. An ordinary -30 becomes 330.
  if (w >= 359.9995f) w = 0.0f;
  return w;
}
}  // namespace

glm::vec3 QuatToEuler(const glm::quat& q) {
  // Inverse of R = Ry * Rx * Rz.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]
  float sinX = -m[2][1];
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  // Near x = ±90 degrees, Y and Z turn about the same axis and cannot be told apart, so the other
  // branch gives the whole turn to y and sets z to 0.
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

void Transform::MarkDirty() {
  // Counted even when already dirty, so writes made between two matrix reads still change
  // version().
  ++version_;
  // A dirty transform's children were marked with it and stay dirty until it is clean again
  // (a child's matrix is only worked out after its parent's), so there is nothing more to mark.
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

namespace {
uint64_t NextTreeVersion() {
  // One counter serves all trees, so a stamp is not repeated when a transform moves under another
  // root.
  static uint64_t next = 0;
  return ++next;
}
}  // namespace

void Transform::TreeChanged() { root()->treeVersion_ = NextTreeVersion(); }

uint64_t Transform::treeVersion() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t->treeVersion_;
}

unsigned Transform::version() const {
  unsigned v = version_;
  // MarkDirty stops at a dirty transform, so a descendant's own counter can miss an ancestor's
  // change; adding the ancestors' counters makes it show.
  for (const Transform* p = parent_; p; p = p->parent_) v += p->version_;
  return v;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  eulerStale_ = true;
  MarkDirty();
}

glm::vec3 Transform::localEulerAngles() const {
  if (eulerStale_) {
    localEuler_ = QuatToEuler(localRotation_);
    eulerStale_ = false;
  }
  return localEuler_;
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  // Stored as given, so 370 reads back as 370 until the rotation is set another way.
  localEuler_ = degrees;
  eulerStale_ = false;
  localRotation_ = EulerToQuat(degrees);
  MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  MarkDirty();
}

const glm::mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    // The recursive call cleans the parent first. MarkDirty's early return relies on this: a clean
    // child never sits under a dirty parent.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& p) {
  if (parent_) {
    SetLocalPosition(parent_->InverseTransformPoint(p));
  } else {
    SetLocalPosition(p);
  }
}

glm::quat Transform::rotation() const {
  glm::quat q = localRotation_;
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

void Transform::SetRotation(const glm::quat& q) {
  // Removes the parent's turn: under a parent yawed 90 degrees, a wanted world yaw of 120 becomes
  // a local yaw of 30.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const { return parent_ ? QuatToEuler(rotation()) : localEulerAngles(); }

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  if (!parent_) {
    SetLocalEulerAngles(degrees);
  } else {
    SetRotation(EulerToQuat(degrees));
  }
}

glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
  return s;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }

void Transform::Rotate(const glm::vec3& eulerDegrees) { SetLocalRotation(localRotation_ * EulerToQuat(eulerDegrees)); }

void Transform::DetachFromParent() {
  if (!parent_) return;
  // Comes before the link is cut, while root() still finds the old tree, so that tree is stamped
  // too.
  TreeChanged();
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a cycle
  // World values are read before detaching, because they depend on the old parent.
  glm::vec3 wp = position();
  glm::quat wr = rotation();
  glm::vec3 ws = lossyScale();
  bool wasActive = owner_->activeInHierarchy();
  DetachFromParent();
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  TreeChanged();
  // The cached matrix belongs to the old parent, and the new one may be dirty, in which case its
  // children must be dirty as well.
  MarkDirty();
  if (worldPositionStays) {
    if (parent) {
      localPosition_ = parent->InverseTransformPoint(wp);
      localRotation_ = glm::normalize(glm::inverse(parent->rotation()) * wr);
      glm::vec3 ps = parent->lossyScale();
      // World scale 6 under a parent scale of 2 gives local 3. An axis where the parent's scale is
      // 0 gets 0 instead of a division by zero.
      localScale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
    } else {
      localPosition_ = wp;
      localRotation_ = glm::normalize(wr);
      localScale_ = ws;
    }
    eulerStale_ = true;
    MarkDirty();
  }
  owner_->OnParentChanged(wasActive);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // Clamped after the removal: with three siblings two remain, so index 5 becomes 2, the last
  // place. SetAsLastSibling relies on this when it passes the full count.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
  TreeChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Follows names separated by '/', one level per part. Among children of the same name only the
// first is followed, with no backtracking. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->owner_->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
  // Starts at this transform, so it counts as a child of itself; a null `other` gives false.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace engine
