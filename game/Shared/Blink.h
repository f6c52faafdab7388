#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/Renderer.h"

/// Blinks a set of renderers while enabled (revives, shields, pickups about to vanish, pets):
/// their visibility flips every `_blinkTime` seconds of game time. Disabling shows them again.
class Blink : public engine::Component {
 public:
  ENGINE_CLONEABLE(Blink)

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

  void SetRenderersVisible(bool visible);
  void ScheduleNextBlink();

  std::vector<engine::Ref<engine::Renderer>> _renderers;
  /// Seconds per half period.
  float _blinkTime = 0.2f;
  bool _visible = true;
  float _nextBlinkTime = 0.0f;
};
