#include "engine/render/Screen.h"

#include "engine/render/Graphics.h"

namespace engine {
namespace {
glm::vec4 g_safeInsets{0.0f};
}

int Screen::width() { return Graphics::kLogicalWidth; }
int Screen::height() { return Graphics::kLogicalHeight; }
glm::vec4 Screen::safeInsets() { return g_safeInsets; }
void Screen::SetSafeInsets(glm::vec4 insets) { g_safeInsets = glm::max(insets, glm::vec4(0.0f)); }

}  // namespace engine
