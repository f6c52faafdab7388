/*
 * Late in each frame the animator's pose becomes transforms and colours. Start saves the colours
 * and the gun position that later frames work from. The recolouring runs only when the character
 * enters or leaves the dead pose.
 */
#include "Scenes/CharacterPose.h"

#include <cmath>

#include "engine/core/Engine.h"

void CharacterPose::Start() {
  _colors.clear();
  // An empty ref still gets an entry, so index i means the same shape in both lists.
  for (auto& s : shapes) _colors.push_back(s ? s->color : engine::Color::White());
  if (engine::GameObject* g = gun.Get()) _gunRest = g->transform().localPosition();
}

void CharacterPose::LateUpdate() {
  engine::Animator* a = animator.Get();
  const std::string pose = a ? a->currentPose() : std::string();
  _clock += engine::Time::deltaTime();
  const bool dead = pose == "Dead";
  if (dead != _dead) SetDeadLook(dead);
  if (engine::GameObject* b = body.Get()) {
    float bob = pose == "Wait" ? 0.04f * std::sin(_clock * 5.0f) : 0.0f;
    b->transform().SetLocalPosition({0.0f, dead ? 0.0f : bob, 0.0f});
    b->transform().SetLocalEulerAngles({0.0f, 0.0f, dead ? -80.0f : 0.0f});
  }
  if (engine::GameObject* g = gun.Get()) {
    glm::vec3 p = _gunRest;
    if (pose == "Fire") p.y -= 0.06f;
    g->transform().SetLocalPosition(p);
  }
}

void CharacterPose::SetDeadLook(bool dead) {
  _dead = dead;
  for (size_t i = 0; i < shapes.size() && i < _colors.size(); ++i) {
    engine::ShapeRenderer* s = shapes[i].Get();
    if (!s) continue;
    const engine::Color& c = _colors[i];
    // Brightness is squeezed into 0.15 to 0.85: white becomes 0.85 and black 0.15, so no part
    // turns pure black.
    const float grey = (c.r + c.g + c.b) / 3.0f * 0.7f + 0.15f;
    s->color = dead ? engine::Color(grey, grey, grey, c.a) : c;
  }
}

void CharacterPose::RemapRefs(const engine::CloneMap& map) {
  map.Remap(animator, body, gun);
  map.Remap(shapes);
}
