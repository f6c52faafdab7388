#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

/// Spreads objects vertically on screens whose aspect differs from the designed 9:16, keeping each
/// target's lower edge at a distance from the centre line in proportion to the screen's height.
class SafeZoneAdapter : public engine::Component {
 public:
  ENGINE_CLONEABLE(SafeZoneAdapter)

  bool _adaptOnStart = true;
  /// Its world y is the centre line.
  engine::Ref<engine::GameObject> _cameraCenter;
  std::vector<engine::Ref<engine::GameObject>> _YAdaptTargets;
  float _defaultWidth = 9.0f;
  float _defaultHeight = 16.0f;

  void Start() override {
    if (_adaptOnStart) Adapt();
  }
  void Adapt();
  /// The same for a screen of the given size in pixels.
  void Adapt(float screenWidth, float screenHeight);

  void RemapRefs(const engine::CloneMap& map) override;
};
