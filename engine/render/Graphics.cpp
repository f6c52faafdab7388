/*
 * Gives each Graphics a serial number and maps the serials of live objects to their addresses, so
 * FindLive can tell a destroyed object from a newer one at the same address.
 */
#include "engine/render/Graphics.h"

#include <unordered_map>

namespace engine {
namespace {
Graphics* g_current = nullptr;
uint64_t g_nextSerial = 0;
// Never destroyed, so objects torn down at exit can still ask.
std::unordered_map<uint64_t, Graphics*>& Live() {
  static auto* live = new std::unordered_map<uint64_t, Graphics*>();
  return *live;
}
}  // namespace

Graphics::Graphics() : serial_(++g_nextSerial) { Live()[serial_] = this; }
// A copy registers under its own new serial.
Graphics::Graphics(const Graphics&) : Graphics() {}
Graphics::~Graphics() { Live().erase(serial_); }

Graphics* Graphics::FindLive(uint64_t serial) {
  auto it = Live().find(serial);
  return it == Live().end() ? nullptr : it->second;
}

Graphics* Graphics::Current() { return g_current; }
void Graphics::SetCurrent(Graphics* graphics) { g_current = graphics; }
}  // namespace engine
