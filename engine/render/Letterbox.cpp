/*
 * Works out the uniform scale and centring offset that place the logical surface in a window.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"

namespace engine {

Letterbox Letterbox::Fit(glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0) return {};
  const glm::vec2 logical(Screen::width(), Screen::height());
  const glm::vec2 target(size);
  Letterbox box;
  // The tighter side decides: 1080 x 1920 in 1080 x 960 gives min(1, 0.5) = 0.5 and an offset of
  // (270, 0).
  box.scale = std::min(target.x / logical.x, target.y / logical.y);
  // Whole-pixel bars, so the picture's edges stay sharp.
  box.offset = glm::floor((target - logical * box.scale) * 0.5f);
  return box;
}

bool Letterbox::Covers(glm::ivec2 size) const {
  const glm::vec2 end = ToSurface({Screen::width(), Screen::height()});
  // Half a pixel of slack absorbs rounding in the scaled size.
  return offset.x <= 0.0f && offset.y <= 0.0f && end.x >= static_cast<float>(size.x) - 0.5f &&
         end.y >= static_cast<float>(size.y) - 0.5f;
}

}  // namespace engine
