#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

/// An endless back-and-forth wobble about z: a series of swings, a return to rest, a pause, and
/// again. Level play restarts it by disabling and enabling the component.
class PingPongRotateAnimation : public engine::Component {
 public:
  ENGINE_CLONEABLE(PingPongRotateAnimation)

  /// The element that wobbles.
  engine::Ref<engine::RectTransform> _rectTrans;
  /// Seconds of one swing.
  float _duration = 0.1f;
  /// Pause before each new series (not before the first).
  float _delay = 5.0f;
  /// Swing amplitude; its sign flips at every swing and stays flipped.
  float _maxAngle = 5.0f;
  int _maxCount = 10;
  bool _loop = true;

  PingPongRotateAnimation() = default;
  PingPongRotateAnimation(const PingPongRotateAnimation& other);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

  void StartRotate();
  void DestroyTweens();

  int count() const { return _count; }
  glm::vec3 originalAngle() const { return _originalAngle; }

 private:
  engine::Transform* Target() const;
  void ReturnToRest();

  glm::vec3 _originalAngle{0.0f};
  int _count = 0;
  float _currentDelay = 0.0f;
  engine::Tween _tween1;
  engine::Tween _tween2;
};
