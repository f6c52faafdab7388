/*
 * Scales each target's offset from the centre object's height by the ratio of the actual to the
 * designed aspect. It starts from current positions, so every further call spreads the targets
 * again.
 */
#include "Tools/SafeZoneAdapter.h"

#include <cmath>

#include "engine/core/Template.h"
#include "engine/render/Screen.h"

void SafeZoneAdapter::Adapt() {
  Adapt(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
}

void SafeZoneAdapter::Adapt(float screenWidth, float screenHeight) {
  float r = screenHeight / screenWidth;
  float a = _defaultHeight / _defaultWidth;
  if (std::fabs(r - a) <= 0.01f) return;
  engine::GameObject* center = _cameraCenter.Get();
  if (!center) return;
  float c = center->transform().position().y;
  for (auto& ref : _YAdaptTargets) {
    engine::GameObject* target = ref.Get();
    if (!target) continue;
    glm::vec3 p = target->transform().position();
    float h = target->transform().localScale().y;
    // The local y scale serves as the height. With c = 0, h = 2, a = 16/9 and r = 2, a target at y
    // = 5 has its lower edge moved from 4 to 4.5 and ends at 5.5.
    p.y = c + r * ((p.y - c - h / 2.0f) / a) + h / 2.0f;
    target->transform().SetPosition(p);
  }
}

void SafeZoneAdapter::RemapRefs(const engine::CloneMap& map) {
  map.Remap(_cameraCenter);
  map.Remap(_YAdaptTargets);
}
