#pragma once
// Private to engine/physics: the Box2D world behind PhysicsWorld2D and the helpers its components
// share. Nothing outside this folder includes it (game code never sees Box2D).
#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

class Transform;
class Collider2D;
class Rigidbody2D;

namespace physics_detail {

/// A transform seen by 2D physics: position x, y; the angle of its up direction about z (so a
/// turn about y, the sprite mirror, leaves it alone); and its x and y axes with the lossy scale,
/// the x axis flipped when the object is mirrored.
struct Frame2D {
  glm::vec2 origin{0.0f};
  float angle = 0.0f;  // radians
  glm::vec2 axisX{1.0f, 0.0f};
  glm::vec2 axisY{0.0f, 1.0f};
  float radiusScale = 1.0f;  // max(|scale x|, |scale y|): circles stay circles
  glm::vec2 Apply(const glm::vec2& p) const { return origin + axisX * p.x + axisY * p.y; }
};

Frame2D FrameOf(const Transform& t);
/// Only the origin and angle of FrameOf (what a body's pose needs), without the axes.
struct Pose2D {
  glm::vec2 origin{0.0f};
  float angle = 0.0f;  // radians
};
Pose2D PoseOf(const Transform& t);
/// Logged once per process: a physics component was enabled in an engine without the system.
void WarnNoPhysicsWorld(const char* component);
float AngleOf(const glm::quat& worldRotation);

inline bool Finite(float v) { return std::isfinite(v); }
inline bool Finite(const glm::vec2& v) { return Finite(v.x) && Finite(v.y); }
inline b2Vec2 ToB2(const glm::vec2& v) { return b2Vec2(v.x, v.y); }
inline glm::vec2 ToGlm(const b2Vec2& v) { return glm::vec2(v.x, v.y); }

/// A touching pair of colliders, from the first fixture contact to the last one ending.
struct PairRecord {
  Ref<Collider2D> a;  // the collider with the lower id
  Ref<Collider2D> b;
  int touching = 0;  // fixture contacts now touching (edge colliders have several fixtures)
  bool trigger = false;
  bool reported = false;  // handlers were told of the enter (and not yet of the exit)
  bool reportedTrigger = false;
  bool queued = false;
  // Captured at the first touch, as seen from a (normal from a towards b).
  glm::vec2 velocityA{0.0f};
  glm::vec2 velocityB{0.0f};
  int pointCount = 0;
  std::array<glm::vec2, 2> points{};
  std::array<float, 2> separations{};
  glm::vec2 normal{0.0f};
};

}  // namespace physics_detail

/// The Box2D world with its listener and filter. Shared with the components that hold Box2D
/// objects: when the system goes first (engine teardown) `alive` turns false and they let go.
struct PhysicsWorld2D::Impl : public b2ContactListener, public b2ContactFilter {
  Impl();
  ~Impl() override;

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

  void Queue(uint64_t key, physics_detail::PairRecord& record);
  /// A pair waiting for dispatch. The record stays put: the map's elements never move, and a
  /// record is erased only while no entry of the queue points at it.
  struct Queued {
    uint64_t key;
    physics_detail::PairRecord* record;
  };
  void Dispatch();

  void RegisterBody(Rigidbody2D* rb);
  void UnregisterBody(Rigidbody2D* rb);
  void RegisterCollider(Collider2D* c);
  void UnregisterCollider(Collider2D* c);

  std::unique_ptr<b2World> world;
  bool alive = true;
  Physics2DSettings settings;
  std::array<uint32_t, 32> collisionMask{};  // bit j of entry i: layer i meets layer j

  std::vector<Rigidbody2D*> bodies;    // active rigidbodies
  std::vector<Collider2D*> colliders;  // active colliders
  bool resolveAll = false;             // a rigidbody came or went: colliders find their body again
  bool refilterAll = false;            // the layer matrix changed
  bool refiltered = false;             // some fixture was refiltered in this step's sync
  uint32_t nextColliderId = 1;

  std::unordered_map<uint64_t, physics_detail::PairRecord> pairs;
  std::vector<Queued> queue;
  bool dispatching = false;
  PhysicsWorld2D::StepStats stats;
  uint64_t steps = 0;
};

}  // namespace engine
