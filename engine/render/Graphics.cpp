#include "engine/render/Graphics.h"

namespace engine {
namespace {
Graphics* g_current = nullptr;
}
uint64_t Graphics::NextSerial() {
  static uint64_t next = 0;
  return ++next;
}
Graphics* Graphics::Current() { return g_current; }
void Graphics::SetCurrent(Graphics* graphics) { g_current = graphics; }
}  // namespace engine
