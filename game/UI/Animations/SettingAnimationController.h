#pragma once
#include "UI/Animations/CanvasGroupAnimationController.h"

/// The pop-ups (settings, revive offer, unlock pop-up): the content grows in while the panel fades
/// in; going out, the content shrinks first and only then the panel fades out.
class SettingAnimationController : public CanvasGroupAnimationController {
 public:
  ENGINE_CLONEABLE(SettingAnimationController)

  /// The element that scales.
  engine::Ref<engine::RectTransform> _contentPanel;

  void RemapRefs(const engine::CloneMap& map) override {
    CanvasGroupAnimationController::RemapRefs(map);
    map.Remap(_contentPanel);
  }

 protected:
  void OnInStart() override;
  void OnOutStart(engine::GameObject* nextPanel) override;
};
