#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// Named physics layers (0..31) and their single-bit masks. The names are project settings: the
/// built-in ones are always there, the game's own are defined by scene code (SetLayerName) or by
/// the physics settings file (PhysicsWorld2D::ApplySettings). Main thread only.
struct LayerMask {
  static constexpr int kLayerCount = 32;
  static constexpr uint32_t kEverything = 0xFFFFFFFFu;

  uint32_t value = 0;

  /// The layer number of a name, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  /// The name of a layer, or "" when it has none (or is out of range).
  static std::string LayerToName(int layer);
  /// The mask with the bits of the named layers; an unknown name is logged and adds nothing.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  template <typename... Names>
  static uint32_t GetMask(Names... names) {
    return GetMask({std::string_view(names)...});
  }
  /// 1 << layer, or 0 for a layer out of range.
  static uint32_t MaskOf(int layer);
  /// Names a layer. Out-of-range layers, empty names and a name already used by another layer
  /// are logged and ignored.
  static bool SetLayerName(int layer, std::string name);
  /// Back to the built-in names only (tests, or a project settings reload).
  static void ResetLayerNames();
};

}  // namespace engine
