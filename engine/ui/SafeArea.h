#pragma once
#include "engine/core/Component.h"

namespace engine {

/// Keeps its element stretched over the parent less the screen's safe insets, so the controls
/// of a screen built under it never sit beneath a notch or a system bar. Put it on the root of a
/// screen's tree, under a screen canvas (canvas units there are screen pixels).
class SafeArea : public Component {
 public:
  ENGINE_CLONEABLE(SafeArea)
  void Awake() override { Apply(); }
  void LateUpdate() override { Apply(); }
  /// Reads the insets again now.
  void Apply();
};

}  // namespace engine
