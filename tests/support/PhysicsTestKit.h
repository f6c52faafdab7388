#pragma once
// Small scene helpers shared by the physics tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

/// Writes every physics notification it gets as "<own object>:<kind><other object>" and runs
/// optional handlers.
class Recorder : public engine::Component {
 public:
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}

  void OnTriggerEnter2D(engine::Collider2D& other) override {
    Add("T+", other.gameObject()->name());
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit2D(engine::Collider2D& other) override { Add("T-", other.gameObject()->name()); }
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    Add("C+", c.gameObject()->name());
    collisions.push_back(c);
    if (onCollisionEnter) onCollisionEnter(c);
  }
  void OnCollisionExit2D(const engine::Collision2D& c) override { Add("C-", c.gameObject()->name()); }

  std::function<void(engine::Collider2D&)> onTriggerEnter;
  std::function<void(const engine::Collision2D&)> onCollisionEnter;
  std::vector<engine::Collision2D> collisions;

 private:
  void Add(const char* kind, const std::string& other) {
    if (log_) log_->push_back(gameObject()->name() + ":" + kind + other);
  }
  std::vector<std::string>* log_;
};

class PhysicsScene {
 public:
  PhysicsScene() { world = engine.AddSystem<engine::PhysicsWorld2D>(); }

  /// An object at `pos` with a rigidbody of the given kind (gravity off unless asked for).
  engine::GameObject* Body(const std::string& name, glm::vec2 pos,
                           engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic, float gravityScale = 0.0f) {
    engine::GameObject* g = engine.CreateObject(name);
    g->transform().SetPosition({pos.x, pos.y, 0.0f});
    auto* rb = g->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(type);
    rb->SetGravityScale(gravityScale);
    return g;
  }
  /// An object without a rigidbody (a static collider once a shape is added).
  engine::GameObject* Static(const std::string& name, glm::vec2 pos) {
    engine::GameObject* g = engine.CreateObject(name);
    g->transform().SetPosition({pos.x, pos.y, 0.0f});
    return g;
  }
  engine::CircleCollider2D* Circle(engine::GameObject* g, float radius, bool trigger = false) {
    auto* c = g->AddComponent<engine::CircleCollider2D>(radius);
    c->SetIsTrigger(trigger);
    return c;
  }
  engine::BoxCollider2D* Box(engine::GameObject* g, glm::vec2 size, bool trigger = false) {
    auto* c = g->AddComponent<engine::BoxCollider2D>(size);
    c->SetIsTrigger(trigger);
    return c;
  }
  Recorder* Record(engine::GameObject* g) { return g->AddComponent<Recorder>(&log); }

  /// Frames of exactly one fixed step each.
  void Step(int frames = 1) { engine.RunFrames(frames, engine.fixedDeltaTime()); }
  std::vector<std::string> Take() {
    auto out = log;
    log.clear();
    return out;
  }

  engine::Engine engine;
  engine::PhysicsWorld2D* world = nullptr;
  std::vector<std::string> log;
};

}  // namespace physics_test
