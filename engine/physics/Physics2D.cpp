/*
 * Forwards static calls to the physics world of the current engine. The world is looked up again
 * on each call and nothing is cached here, so the calls follow a change of current engine.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

namespace {

PhysicsWorld2D* World() {
  PhysicsWorld2D* w = PhysicsWorld2D::Current();
  // One flag serves all the shortcuts and is never reset, so the error appears at most once per
  // process.
  static bool warned = false;
  if (!w && !warned) {
    warned = true;
    Log::Error("Physics2D: the current engine has no PhysicsWorld2D system; physics settings are not applied");
  }
  return w;
}

}  // namespace

glm::vec2 Physics2D::gravity() {
  PhysicsWorld2D* w = World();
  return w ? w->gravity() : Physics2DSettings{}.gravity;
}

void Physics2D::SetGravity(const glm::vec2& gravity) {
  if (PhysicsWorld2D* w = World()) w->SetGravity(gravity);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsWorld2D* w = World()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsWorld2D* w = World();
  return w ? w->GetIgnoreLayerCollision(layerA, layerB) : false;
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
  PhysicsWorld2D* w = World();
  // Without a world the answer matches an untouched matrix, in which every layer meets every
  // other.
  return w ? w->GetLayerCollisionMask(layer) : LayerMask::kEverything;
}

void Physics2D::SetLayerCollisionMask(int layer, uint32_t mask) {
  if (PhysicsWorld2D* w = World()) w->SetLayerCollisionMask(layer, mask);
}

}  // namespace engine
