#pragma once
#include "UI/Gems/GemUIAnimationController.h"
#include "engine/core/Color.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

/// A gem's pick-up pop-up: a label "+value" at the gem's screen point that rises, swings and
/// flashes between two colours, then hides. One pop-up per controller, reused by every play.
class GemNumberAnimationController : public GemUIAnimationController {
 public:
  ENGINE_CLONEABLE(GemNumberAnimationController)
  GemNumberAnimationController() = default;

  void Play() override;
  void OnDestroy() override;

  /// The pop-up made at the first play, or nullptr.
  engine::GameObject* popup() const { return _animationRoot.Get(); }

  float _moveSpeed = 100.0f;
  float _moveDuration = 2.0f;
  float _changeColorDuration = 0.2f;
  float _rotateDuration = 1.0f;
  float _rotateAngle = 15.0f;
  engine::Template _animationTemplate;
  engine::Color _startColor = engine::Color::White();
  engine::Color _endColor = engine::Color::White();

 private:
  engine::Ref<engine::GameObject> _animationRoot;
  engine::Ref<engine::Text> _number;
  engine::Ref<engine::RectTransform> _rootRect;
  engine::Tween _tween1;
  engine::Tween _swing;
  engine::Tween _rise;
};
