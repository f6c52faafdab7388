#include "Tools/Shadow.h"

#include <algorithm>

#include "engine/core/Template.h"

void Shadow::Start() {
  _shadowPosition.y = _groundPositionY;
  _parentTransform = transform().parent();
  _originalLocalScale = transform().localScale();
}

void Shadow::Update() {
  engine::GameObject* shadow = _shadow.Get();
  if (!_parentTransform || !shadow) return;
  glm::vec3 p = _parentTransform->position();
  // A zero distance would divide by zero: the shadow is then gone as soon as the parent rises.
  float t = _disappearDistance != 0.0f ? (p.y - _groundPositionY) / _disappearDistance
                                       : (p.y > _groundPositionY ? 1.0f : 0.0f);
  t = std::clamp(t, 0.0f, 1.0f);
  shadow->transform().SetLocalScale(_originalLocalScale * (1.0f - t));
  _shadowPosition = {p.x, _groundPositionY, p.z};
  shadow->transform().SetPosition(_shadowPosition);
}

void Shadow::RemapRefs(const engine::CloneMap& map) { map.Remap(_shadow); }
