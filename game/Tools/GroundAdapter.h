#pragma once
#include "engine/core/Component.h"

/// Stretches the ground down to the bottom edge of the screen, once, when it starts, using the
/// main camera's projection of that moment.
class GroundAdapter : public engine::Component {
 public:
  ENGINE_CLONEABLE(GroundAdapter)
  void Start() override;
};
