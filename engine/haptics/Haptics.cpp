/*
 * Hands out the installed facility through an unowned global pointer, or a do-nothing default.
 */
#include "engine/haptics/Haptics.h"

namespace engine {
namespace {
Haptics* g_current = nullptr;
}

Haptics& Haptics::Current() {
  static Haptics desktop;
  return g_current ? *g_current : desktop;
}

void Haptics::SetCurrent(Haptics* haptics) { g_current = haptics; }

}  // namespace engine
