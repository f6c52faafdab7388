#include "engine/render/Screen.h"

#include "engine/render/Graphics.h"

namespace engine {
int Screen::width() { return Graphics::kLogicalWidth; }
int Screen::height() { return Graphics::kLogicalHeight; }
}  // namespace engine
