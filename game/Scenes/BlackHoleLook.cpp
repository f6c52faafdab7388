/*
 * Scales the disc and swirl to the particle system's size factor and turns the swirl, once per
 * frame.
 */
#include "Scenes/BlackHoleLook.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"

void BlackHoleLook::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  // Opens over a third of a second rather than popping in.
  _open = std::min(1.0f, _open + dt * 3.0f);
  const engine::ParticleSystem* ps = sizeSource.Get();
  // Without a particle system the full size is 1; the opening factor then scales it up from zero.
  const float size = (ps ? ps->main.startSizeMultiplier : 1.0f) * _open;
  if (engine::GameObject* d = disc.Get()) d->transform().SetLocalScale(glm::vec3(size));
  // Kept as a running angle, so the spin does not depend on reading the transform back; at -160
  // degrees a second a turn takes 2.25 seconds.
  _angle += spinSpeed * dt;
  if (engine::GameObject* s = swirl.Get()) {
    s->transform().SetLocalScale(glm::vec3(size));
    s->transform().SetLocalEulerAngles({0.0f, 0.0f, _angle});
  }
}

void BlackHoleLook::RemapRefs(const engine::CloneMap& map) { map.Remap(disc, swirl, sizeSource); }
