#pragma once
#include "UI/Animations/BaseAnimationController.h"
#include "engine/ui/CanvasGroup.h"

/// A panel that fades its own opacity group in and out (linear, `_duration`). Without an opacity
/// group In finishes at once, and Out only runs `outFinishAction`: the panel stays shown.
class CanvasGroupAnimationController : public BaseAnimationController {
 public:
  ENGINE_CLONEABLE(CanvasGroupAnimationController)

  engine::Ref<engine::CanvasGroup> _canvasGroup;

  void Awake() override;

  void RemapRefs(const engine::CloneMap& map) override {
    BaseAnimationController::RemapRefs(map);
    map.Remap(_canvasGroup);
  }

 protected:
  void OnInStart() override;
  void OnOutStart(engine::GameObject* nextPanel) override;
};
