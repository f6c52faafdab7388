#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "UI/Animations/BaseAnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

/// The upgrade panel: slides in over the main menu while the main camera moves down to the upgrade
/// view, and the menu's start-game tip fades out meanwhile. It guards itself: In is taken only
/// when the panel is fully out, Out only when it is fully in. It never runs `inFinishAction`,
/// `outFinishAction`, nor brings in a next panel, so callers pass none to Out.
class UpgradeAnimationController : public BaseAnimationController {
 public:
  /// A copy does not take over the original's camera move.
  std::unique_ptr<engine::Component> Clone() const override {
    auto copy = std::make_unique<UpgradeAnimationController>(*this);
    copy->_tween = {};
    return copy;
  }

  enum class State_E { InStart = 0, InEnd = 1, OutStart = 2, OutEnd = 3 };

  /// The sliding part of the panel.
  engine::Ref<engine::RectTransform> _animationPanel;
  /// Where the sliding part rests while the panel is in.
  glm::vec2 _animationPanelOriginalPosition{0.0f};
  /// Where it rests while the panel is out (off-screen).
  glm::vec2 _animationPanelEndedPosition{0.0f};
  /// Seconds of the three opacity fades.
  float _fadeDuration = 0.2f;
  /// The main menu's tip, shown while the panel is out; carries an opacity group.
  engine::Ref<engine::GameObject> _startGameTip;
  glm::vec3 _cameraOriginalPosition{0.0f, 2.5f, -10.0f};
  glm::vec3 _cameraUpgradePosition{0.0f, 0.35f, -10.0f};
  float _cameraAnimationDuration = 0.4f;
  engine::Ease _cameraAnimationEaseType = engine::Ease::CubicInOut;

  void In() override;
  void Out(engine::GameObject* nextPanel) override;

  State_E state() const { return _state; }

  void RemapRefs(const engine::CloneMap& map) override {
    BaseAnimationController::RemapRefs(map);
    map.Remap(_animationPanel);
    map.Remap(_startGameTip);
  }

 protected:
  void OnInStart() override;
  void OnOutStart(engine::GameObject* nextPanel) override;

 private:
  void MoveCamera(glm::vec3 to, bool keepHandle);
  void FadeTip(float to);
  void FadeSelf(float to);

  State_E _state = State_E::OutEnd;
  /// The camera move of the last in-animation.
  engine::Tween _tween;
};
