#pragma once
#include "engine/core/Component.h"

/// Keeps the visible width of the play area the same on every aspect ratio: a taller screen
/// shows more height. Acts once, when it starts, on the camera of its own object.
class CameraSizeAdapter : public engine::Component {
 public:
  ENGINE_CLONEABLE(CameraSizeAdapter)

  /// The orthographic size (half the view height) on a 9:16 screen.
  float orthSizeFor16_9 = 8.0f;

  void Start() override { AdjustCameraSize(); }
  void AdjustCameraSize();

  /// The size for a screen of `width` x `height` pixels, evaluated left to right in floats.
  static float OrthographicSizeFor(float orthSizeFor16_9, float width, float height);
};
