#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

/// Position, rotation and scale of a game object relative to its parent. Full 3D: z is draw depth
/// and a y-rotation of 180 degrees mirrors a sprite. Euler angles are degrees, applied Z, X, Y.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p);
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s);

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  /// World scale as the product of the local scales up the hierarchy (ignores skew, as engines do).
  glm::vec3 lossyScale() const;

  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;
  glm::vec3 up() const { return TransformDirection({0, 1, 0}); }
  glm::vec3 right() const { return TransformDirection({1, 0, 0}); }

  void Translate(const glm::vec3& delta) { SetLocalPosition(localPosition_ + delta); }
  void Rotate(const glm::vec3& eulerDegrees);

  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// Child by name, or by a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;

  /// Bumped whenever this transform's world pose may have changed (own or an ancestor's change).
  unsigned version() const;
  /// Changes whenever the tree this transform is in changes shape: a parent or a sibling order,
  /// an object's active flag or its set of components. A walk over the tree can be kept until
  /// then. Never repeats, so a value stands for one shape of one tree.
  uint64_t treeVersion() const;

 private:
  friend class GameObject;
  friend class Engine;
  void MarkDirty();
  void DetachFromParent();
  void TreeChanged();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  // Worked out from the rotation when first asked for: most rotations set are never read as angles.
  mutable glm::vec3 localEuler_{0.0f};
  mutable bool eulerStale_ = false;
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 world_{1.0f};
  mutable bool dirty_ = true;
  unsigned version_ = 0;
  uint64_t treeVersion_ = 0;  // kept on the root
};

/// Engine-style Euler angles (degrees, applied Z then X then Y) to a quaternion and back.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace engine
