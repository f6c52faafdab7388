#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

/// A light haptic tap when an enemy dies, if vibration is on and the device supports haptics.
class VibrationController : public engine::Component {
 public:
  ENGINE_CLONEABLE(VibrationController)

  /// The last one created.
  static VibrationController* instance() { return s_instance.Get(); }

  void Awake() override;
  void OnDestroy() override;
  void Impact();

 private:
  static inline engine::Ref<VibrationController> s_instance;
};
