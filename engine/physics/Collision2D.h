#pragma once
#include <array>
#include <glm/glm.hpp>

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

/// One point where two colliders touch, in world units.
struct ContactPoint2D {
  glm::vec2 point{0.0f};
  /// Points away from the other collider, towards the collider whose handler receives it.
  glm::vec2 normal{0.0f};
  float separation = 0.0f;
};

/// What a collision handler learns about a contact between two solid (non-trigger) colliders, as
/// seen from one side. Valid only during the call; keep Refs, not pointers, beyond it.
struct Collision2D {
  /// The other collider, its rigidbody (nullptr when it is static) and the receiver's own ones.
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;
  /// The other body's velocity minus the receiver's, as they met (before the solver ran).
  glm::vec2 relativeVelocity{0.0f};
  int contactCount = 0;
  std::array<ContactPoint2D, 2> contacts{};

  /// The other collider's object (not its rigidbody's): its name and layer are what handlers test.
  GameObject* gameObject() const;
  Transform* transform() const;
  const ContactPoint2D& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace engine
