#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld2D.h"

class b2Body;

namespace engine {

class Collider2D;

enum class RigidbodyType2D {
  /// Moved by forces, gravity and contacts; meets every kind of body.
  Dynamic = 0,
  /// Moved only by its velocity (or by code); meets dynamic bodies only.
  Kinematic = 1,
  /// Does not move by itself; meets dynamic bodies only.
  Static = 2,
};

/// A 2D physics body for its object and the colliders on it and its children (those without a
/// rigidbody of their own). Values set before the body exists (on an inactive object, or before
/// the first step) are kept and applied when it is made. Moving the transform from code teleports
/// the body at the next step. Mass comes from the colliders' density times their area unless
/// SetMass sets it. Main thread only; call nothing here from another thread.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;
  ENGINE_CLONEABLE(Rigidbody2D)

  RigidbodyType2D bodyType() const { return type_; }
  /// Keeps the velocity (a static body's becomes zero) and wakes the body.
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  /// Kinematic when true, dynamic when false.
  void SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
  }

  glm::vec2 velocity() const;
  /// Wakes the body when the velocity is not zero. Ignored on a static body; non-finite values
  /// are logged and ignored.
  void SetVelocity(const glm::vec2& velocity);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  /// Linear and angular damping.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  /// A body that is not simulated takes no part in physics (no motion, no contacts).
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool autoMass);
  float mass() const;
  /// Fixes the mass (and turns automatic mass off); values <= 0 are logged and ignored.
  void SetMass(float mass);

  /// The body's world position (x, y) and angle in degrees. Setting them teleports the body and
  /// moves the transform at once.
  glm::vec2 position() const;
  void SetPosition(const glm::vec2& position);
  float rotation() const;
  void SetRotation(float degrees);
  /// Moves the body to `target` during the next step by giving it, for that step only, the
  /// velocity that gets it there (contacts see it move rather than jump); afterwards its own
  /// velocity is back.
  void MovePosition(const glm::vec2& target);

  /// Sleep stops the body: its velocity becomes zero until something wakes it.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }

  /// The colliders whose shapes this body carries (filled at the physics step).
  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld2D;
  friend struct PhysicsWorld2D::Impl;
  friend class Collider2D;

  bool Live() const;
  b2Body* EnsureBody();
  void DestroyBody();
  void UpdateEnabled();
  void ApplyMass();
  void SyncFromTransform(float dt);
  void SyncChanged(unsigned version, float dt);
  void WriteBack();
  void WriteTransform(const glm::vec2& position, float angleRadians, bool force = false);

  // What every step reads comes first, next to the component's own fields: the step walks every
  // body twice, and this keeps it to a cache line or two each.
  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;  // setting (copied by Clone)
  std::shared_ptr<PhysicsWorld2D::Impl> world_;
  b2Body* body_ = nullptr;
  unsigned syncedVersion_ = 0;
  glm::vec2 syncedPosition_{0.0f};
  float syncedAngle_ = 0.0f;
  int slot_ = -1;
  bool hasMoveTarget_ = false;
  bool moving_ = false;
  bool sleepRequested_ = false;  // setting (copied by Clone)
  std::vector<Collider2D*> colliders_;

  // Runtime (not copied).
  glm::vec2 moveTarget_{0.0f};
  glm::vec2 velocityBeforeMove_{0.0f};

  // Settings (copied by Clone).
  glm::vec2 velocity_{0.0f};
  float angularVelocity_ = 0.0f;  // radians per second
  float gravityScale_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool simulated_ = true;
  bool useAutoMass_ = true;
  float mass_ = 1.0f;
};

}  // namespace engine
