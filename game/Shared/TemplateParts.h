#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/GameObject.h"

namespace TemplateParts {

/// A child object of a template under construction, on its parent's layer, at a local position.
inline engine::GameObject* Child(engine::GameObject& parent, const std::string& name,
                                 glm::vec3 localPosition = glm::vec3(0.0f)) {
  engine::GameObject* child = engine::GameObject::Create(name);
  child->transform().SetParent(&parent.transform(), false);
  child->transform().SetLocalPosition(localPosition);
  child->SetLayer(parent.layer());
  return child;
}

}  // namespace TemplateParts
