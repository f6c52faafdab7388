/*
 * Keeps one process-wide table of 32 layer names and converts between names, layer numbers and bit
 * masks. Lookups scan the table in order, and SetLayerName refuses a name that another layer
 * holds, so a name leads to one layer at most.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::array<std::string, LayerMask::kLayerCount> BuiltInNames() {
  std::array<std::string, LayerMask::kLayerCount> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

// A function-local static is built on first use, so a lookup made while other globals are being
// initialised still finds the built-in names.
std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = BuiltInNames();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this test an empty query would match the first
  // unnamed one.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[static_cast<size_t>(layer)];
}

uint32_t LayerMask::MaskOf(int layer) {
  if (layer < 0 || layer >= kLayerCount) return 0;
  return 1u << static_cast<unsigned>(layer);
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    if (layer < 0) {
      Log::Warning("LayerMask: unknown layer name \"" + std::string(n) + "\"");
      continue;
    }
    // "Water" (4) and "UI" (5) give 16 | 32 = 48.
    mask |= MaskOf(layer);
  }
  return mask;
}

bool LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Warning("LayerMask: layer " + std::to_string(layer) + " is out of range 0..31; name \"" + name + "\" ignored");
    return false;
  }
  if (name.empty()) {
    Log::Warning("LayerMask: empty name for layer " + std::to_string(layer) + " ignored");
    return false;
  }
  int existing = NameToLayer(name);
  // Giving a layer the name it already has counts as success and logs nothing.
  if (existing == layer) return true;
  if (existing >= 0) {
    Log::Warning("LayerMask: name \"" + name + "\" already names layer " + std::to_string(existing) +
                 "; not given to layer " + std::to_string(layer));
    return false;
  }
  Names()[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

void LayerMask::ResetLayerNames() { Names() = BuiltInNames(); }

}  // namespace engine
