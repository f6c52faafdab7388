#pragma once
#include "UI/Animations/CanvasGroupAnimationController.h"

/// The pop-ups (settings, revive offer, unlock pop-up): the content grows in while the panel fades
/// in; going out, the content shrinks first and only then the panel fades out.
class SettingAnimationController : public CanvasGroupAnimationController {
 public:
  /// The element that scales.
  engine::Ref<engine::RectTransform> _contentPanel;

 protected:
  void OnInStart() override;
  void OnOutStart(engine::GameObject* nextPanel) override;
};
