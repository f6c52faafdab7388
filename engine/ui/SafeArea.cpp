/*
 * Stretches the element over its parent and pulls its edges in by the insets, writing only values
 * that differ so that unchanged frames cause no new layout.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SafeArea::Apply() {
  RectTransform* rt = RectTransform::Require(gameObject());
  const glm::vec4 in = Screen::safeInsets();
  // offsetMax grows outward, so an inset of 40 becomes -40.
  const glm::vec2 min(in.x, in.y), max(-in.z, -in.w);
  if (rt->anchorMin() != glm::vec2(0.0f) || rt->anchorMax() != glm::vec2(1.0f)) rt->SetAnchors({0, 0}, {1, 1});
  if (rt->offsetMin() != min) rt->SetOffsetMin(min);
  if (rt->offsetMax() != max) rt->SetOffsetMax(max);
}

}  // namespace engine
