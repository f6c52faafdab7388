/*
 * Swings the body's local height around zero on a sine of the summed frame time, leaving its x and
 * z alone.
 */
#include "Scenes/PetHover.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"

void PetHover::Update() {
  engine::GameObject* b = body.Get();
  if (!b) return;
  _clock += engine::Time::deltaTime();
  glm::vec3 p = b->transform().localPosition();
  p.y = amplitude * std::sin(_clock * frequency * 6.2831853f);
  b->transform().SetLocalPosition(p);
}

void PetHover::RemapRefs(const engine::CloneMap& map) { map.Remap(body); }
