#pragma once
#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

/// Shortcuts to the physics settings of the current engine's PhysicsWorld2D, for scene code.
/// Without such a system each call logs an error once and does nothing (reads give defaults).
struct Physics2D {
  static glm::vec2 gravity();
  static void SetGravity(const glm::vec2& gravity);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static uint32_t GetLayerCollisionMask(int layer);
  static void SetLayerCollisionMask(int layer, uint32_t mask);
};

}  // namespace engine
