#pragma once
#include <glm/glm.hpp>

#include "UI/Animations/BaseAnimationController.h"

/// The in-level display's pause button and progress bar: they slide in from off-screen and back
/// out; going out also slides the wallet counter away.
class LevelInfoAnimationController : public BaseAnimationController {
 public:
  ENGINE_CLONEABLE(LevelInfoAnimationController)

  engine::Ref<engine::RectTransform> _pauseBtn;
  /// Off-screen.
  glm::vec2 _pauseBtnEndedPosition{0.0f};
  engine::Ref<engine::RectTransform> _progress;
  /// Off-screen.
  glm::vec2 _progressEndedPosition{0.0f};

  void Awake() override;

  void RemapRefs(const engine::CloneMap& map) override {
    BaseAnimationController::RemapRefs(map);
    map.Remap(_pauseBtn);
    map.Remap(_progress);
  }

 protected:
  void OnInStart() override;
  void OnOutStart(engine::GameObject* nextPanel) override;

 private:
  glm::vec2 _pauseBtnOriginalPosition{0.0f};
  glm::vec2 _progressOriginalPosition{0.0f};
};
