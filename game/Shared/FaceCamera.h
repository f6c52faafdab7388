#pragma once
#include "engine/core/Component.h"

/// Keeps a flat drawing facing the camera while its parent turns in depth (a bubble inside a
/// spinning shield would otherwise squash to a line twice a turn).
class FaceCamera : public engine::Component {
 public:
  ENGINE_CLONEABLE(FaceCamera)

  void LateUpdate() override;
};
