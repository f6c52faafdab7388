/*
 * Eases this object towards an offset point on its target each frame, copying the target's
 * rotation at once and holding a fixed depth.
 */
#include "Pet/PetMovement.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"

// The floor keeps the division in Update away from zero.
void PetMovement::Start() { duration = std::max(duration, 0.1f); }

void PetMovement::Update() {
  engine::GameObject* followed = target.Get();
  if (!followed) return;
  const engine::Transform& t = followed->transform();
  const glm::vec3 goal = t.TransformPoint(offset);
  // A frame of 0.05 s with duration 0.25 closes 0.2 of the remaining gap; a frame longer than the
  // duration lands exactly on the goal.
  const float k = std::clamp(engine::Time::deltaTime() / duration, 0.0f, 1.0f);
  const glm::vec3 p = transform().position();
  transform().SetPosition({p.x + (goal.x - p.x) * k, p.y + (goal.y - p.y) * k, kDepth});
  transform().SetRotation(t.rotation());
}

void PetMovement::RemapRefs(const engine::CloneMap& map) { map.Remap(target); }
