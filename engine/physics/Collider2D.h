#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

/// An axis-aligned box in world units.
struct Bounds2D {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 center() const { return (min + max) * 0.5f; }
  glm::vec2 size() const { return max - min; }
  bool Contains(const glm::vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// Base of the 2D shapes. A collider belongs to the nearest Rigidbody2D on its object or its
/// parents; without one it is static, fixed where its transform puts it (moving that transform
/// moves it). Its shape follows the transform's lossy scale (circles take the larger of |x| and
/// |y|) and is rebuilt when the scale changes. Disabling the component or deactivating the
/// object takes it out of all contacts at once; enabling it again puts it back at the next step.
/// Its layer is its object's layer. A shape too small for the physics (a side or radius near 0,
/// e.g. at scale 0) has no body part and touches nothing until it grows.
class Collider2D : public Component {
 public:
  Collider2D() = default;
  Collider2D(const Collider2D& other);
  ~Collider2D() override;

  /// A trigger reports overlaps (OnTriggerEnter2D) and does not push; may change at run time.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  /// Shift of the shape in the object's local space.
  glm::vec2 offset() const { return offset_; }
  void SetOffset(const glm::vec2& offset);
  /// Mass per unit area for the rigidbody's automatic mass; negative values become 0.
  float density() const { return density_; }
  void SetDensity(float density);
  const PhysicsMaterial2D& sharedMaterial() const { return material_; }
  void SetSharedMaterial(const PhysicsMaterial2D& material);

  /// The rigidbody carrying this collider, or nullptr when it is static.
  Rigidbody2D* attachedRigidbody() const;
  int layer() const;
  /// World bounds of the shape as the transform places it now.
  Bounds2D bounds() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  /// The shape in the object's local 2D space, offset included.
  struct Geometry {
    enum class Kind { Circle, Polygon, Edges };
    Kind kind = Kind::Circle;
    std::vector<glm::vec2> points;  // circle: its centre; polygon: corners; edges: the chain
    float radius = 0.0f;
  };
  virtual void LocalGeometry(Geometry& out) const = 0;
  /// Subclasses call this when a shape value changes.
  void MarkShapeDirty() { shapeDirty_ = true; }

 private:
  friend class PhysicsWorld2D;
  friend struct PhysicsWorld2D::Impl;
  friend class Rigidbody2D;

  bool Live() const;
  Rigidbody2D* FindRigidbody() const;
  uintptr_t ChainKey() const;
  void Sync(bool resolve, bool refilter);
  void SyncChanged(Transform& t, unsigned version, int layer, bool resolve, bool refilter);
  void Detach();
  void DestroyFixtures();
  void ForgetFixtures();
  void DestroyOwnBody();
  b2Body* EnsureOwnBody();
  void Rebuild(b2Body* body, const Geometry& bodyGeometry);
  bool BodyGeometry(b2Body* body, Geometry& out) const;
  /// Whether `body` was placed at this collider's transform in this step.
  bool AtBodyPose(const b2Body* body) const;
  /// Whether a move of the transform left the built shape as it is in its body's space.
  bool MovedAsBuilt(const Transform& t, const b2Body* body) const;
  static bool SameGeometry(const Geometry& a, const Geometry& b);

  // Runtime (not copied). What every step's sync reads comes first, next to the component's own
  // fields: the step walks every collider, and this keeps it to a cache line or two each.
  bool hasBuilt_ = false;
  bool shapeDirty_ = true;
  bool needsResolve_ = true;
  bool builtAtBodyPose_ = false;  // built on a body at the transform's pose (rotation, scale below)
  std::shared_ptr<PhysicsWorld2D::Impl> world_;
  Rigidbody2D* attached_ = nullptr;
  b2Body* ownBody_ = nullptr;
  b2Body* fixturesBody_ = nullptr;
  unsigned syncedVersion_ = 0;
  int syncedLayer_ = -1;
  int slot_ = -1;
  uint32_t id_ = 0;
  uintptr_t chainKey_ = 0;
  std::vector<b2Fixture*> fixtures_;
  Geometry builtGeometry_;                           // in body space, as last built
  glm::quat builtRotation_{1.0f, 0.0f, 0.0f, 0.0f};  // the transform's world rotation and scale then
  glm::vec3 builtScale_{1.0f};

  // Settings (copied by Clone).
  bool isTrigger_ = false;
  glm::vec2 offset_{0.0f};
  float density_ = 1.0f;
  PhysicsMaterial2D material_;
};

}  // namespace engine
