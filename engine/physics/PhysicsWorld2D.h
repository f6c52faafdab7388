#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/System.h"

namespace engine {

class Engine;

/// Designer settings of the 2D world.
struct Physics2DSettings {
  glm::vec2 gravity{0.0f, -9.81f};
  int velocityIterations = 8;
  int positionIterations = 3;
  /// Contacts slower than this (units per second) do not bounce.
  float bounceThreshold = 1.0f;
  /// Sweeps fast dynamic bodies against static ones so they cannot pass through thin walls.
  /// Off by default: at this game's speeds nothing tunnels, and with many bouncing bodies the
  /// sweep costs more than the rest of the step.
  bool continuousCollision = false;
};

/// The 2D physics of an engine, built on Box2D. Add it once, before the scenes are built:
/// `engine.AddSystem<PhysicsWorld2D>()`. Each fixed step of the frame loop (on scaled time, so a
/// time scale of 0 steps nothing) it
///   1. moves every body whose transform code has moved to that transform (a teleport),
///      and rebuilds the shapes of colliders whose scale, offset, size or trigger flag changed;
///   2. steps Box2D;
///   3. writes the poses of moving bodies back to their transforms (x, y and the turn about z;
///      z, the draw depth, and turns about x and y are kept);
///   4. tells components of the contacts that began and ended, after the step: handlers may
///      create, destroy, move, enable and disable bodies and colliders.
///
/// Which bodies meet. Box2D makes no contact between two bodies that are both non-dynamic:
///
///   |            | Dynamic | Kinematic | Static |
///   |------------|---------|-----------|--------|
///   | Dynamic    |   yes   |    yes    |  yes   |
///   | Kinematic  |   yes   |    no     |  no    |
///   | Static     |   yes   |    no     |  no    |
///
/// A collider without a Rigidbody2D on its object or a parent is Static. So a sensor that must
/// notice kinematic and static bodies (moving bodies that stand still, walls, fixed areas) is a
/// Dynamic body with gravity scale 0 and a trigger collider. Do not ask for continuous collision
/// on fast small bodies: none is offered, and in Box2D 2.4 one such body makes the
/// time-of-impact pass run serially.
/// A trigger touching anything it meets gives OnTriggerEnter2D/Exit2D; two solid colliders give
/// OnCollisionEnter2D/Exit2D. The layer collision matrix filters pairs first.
///
/// Notifications go to the enabled components of each collider's object and, when the collider
/// belongs to a rigidbody on a parent, of that object too. A contact is skipped when, by the time
/// its turn comes in the dispatch, either collider's object (or a parent) was destroyed or
/// deactivated, or either collider was disabled: a sensor that touches two bodies in one step and
/// is switched off by the first meets only the first. An exit whose other collider no longer exists is not reported.
class PhysicsWorld2D : public System {
 public:
  struct Impl;
  struct StepStats {
    int bodies = 0;
    int colliders = 0;
    int contacts = 0;
    int enters = 0;
    int exits = 0;
    /// Which step this was, counting from the world's first (1).
    uint64_t step = 0;
    /// Box2D's own measure of its step, in milliseconds (benchmarks set it beside a bare world).
    float box2dMs = 0.0f;
  };

  PhysicsWorld2D();
  explicit PhysicsWorld2D(const Physics2DSettings& settings);
  ~PhysicsWorld2D() override;
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  /// The physics of the current engine, or nullptr when it has none.
  static PhysicsWorld2D* Current();
  static PhysicsWorld2D* Of(const Engine* engine);

  const Physics2DSettings& settings() const;
  /// Non-finite gravity and iteration counts below 1 are logged and ignored.
  void SetSettings(const Physics2DSettings& settings);
  glm::vec2 gravity() const;
  void SetGravity(const glm::vec2& gravity);

  /// The layer collision matrix (all layers meet by default). Layers out of 0..31 are logged.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  /// Bit j set: `layer` meets layer j.
  uint32_t GetLayerCollisionMask(int layer) const;
  void SetLayerCollisionMask(int layer, uint32_t mask);

  /// Applies a settings document (designer data):
  ///   { "gravity": [0, -9.81], "velocityIterations": 8, "positionIterations": 3,
  ///     "bounceThreshold": 1, "continuousCollision": false, "layers": { "Hero": 8, "Crate": 9 },
  ///     "ignoreCollisions": [ ["Hero", "Hero"], ["Coin", "Crate"] ] }
  /// Every member is optional; a bad member is logged and leaves that setting as it was.
  /// Layer names go to LayerMask (project-wide); returns false when anything was rejected.
  bool ApplySettings(const nlohmann::ordered_json& json);

  void FixedStep(float dt) override;

  /// Counts of the last fixed step (bodies and colliders taking part, touching contacts,
  /// enter and exit notifications dispatched).
  const StepStats& lastStepStats() const;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine
