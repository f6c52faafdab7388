/*
 * Keeps the logical screen size and the safe insets as process-wide values, correcting
 * out-of-range input as it is stored so that the getters can hand it back unchecked.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Graphics.h"

namespace engine {
namespace {
glm::vec4 g_safeInsets{0.0f};
glm::ivec2 g_size{Graphics::kLogicalWidth, Graphics::kLogicalHeight};
}  // namespace

int Screen::width() { return g_size.x; }
int Screen::height() { return g_size.y; }

void Screen::SetSize(glm::ivec2 size) {
  g_size = {size.x > 0 ? size.x : Graphics::kLogicalWidth, size.y > 0 ? size.y : Graphics::kLogicalHeight};
}

glm::ivec2 Screen::SizeForWindow(glm::ivec2 window) {
  const glm::ivec2 reference(Graphics::kLogicalWidth, Graphics::kLogicalHeight);
  if (window.x <= 0 || window.y <= 0) return reference;
  // Whole pixels; a window within a pixel of 9:16 keeps the reference height.
  const double tall = std::round(static_cast<double>(reference.x) * window.y / window.x);
  // A 1170x2532 window gives round(2337.2) = 2337 rows; a 1920x1080 one gives 608, which the max
  // lifts to 1920.
  return {reference.x, std::max(reference.y, static_cast<int>(tall))};
}
glm::vec4 Screen::safeInsets() { return g_safeInsets; }
void Screen::SetSafeInsets(glm::vec4 insets) { g_safeInsets = glm::max(insets, glm::vec4(0.0f)); }

}  // namespace engine
