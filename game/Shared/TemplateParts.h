#pragma once
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"

namespace TemplateParts {

/// Width of a gem in world units: the pickup and every copy of it that flies share it.
inline constexpr float kGemWidth = 0.44f;

/// A child object of a template under construction, on its parent's layer, at a local position.
inline engine::GameObject* Child(engine::GameObject& parent, const std::string& name,
                                 glm::vec3 localPosition = glm::vec3(0.0f)) {
  engine::GameObject* child = engine::GameObject::Create(name);
  child->transform().SetParent(&parent.transform(), false);
  child->transform().SetLocalPosition(localPosition);
  child->SetLayer(parent.layer());
  return child;
}

/// A colour from 0xRRGGBB.
inline engine::Color Hex(uint32_t rgb) {
  return engine::Color::FromBytes((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

inline engine::Color Darker(const engine::Color& c, float f = 0.65f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

/// An ellipse as a polygon outline.
inline std::vector<glm::vec2> Ellipse(glm::vec2 centre, glm::vec2 radii, int segments = 20) {
  std::vector<glm::vec2> pts;
  for (int i = 0; i < segments; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
    pts.push_back(centre + glm::vec2(std::cos(a) * radii.x, std::sin(a) * radii.y));
  }
  return pts;
}

}  // namespace TemplateParts
