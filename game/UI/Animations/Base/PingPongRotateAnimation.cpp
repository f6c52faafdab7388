/*
 * Runs a series of chained rotation tweens: each completed swing starts the next until the count
 * is reached, then a last tween returns to the recorded angle. That tween's completion either
 * begins a delayed new series or disables the component.
 */
#include "UI/Animations/Base/PingPongRotateAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Tweens.h"

// The count, current delay and tweens are left out: the tween callbacks capture the source's
// `this`, so a copy must start its own.
PingPongRotateAnimation::PingPongRotateAnimation(const PingPongRotateAnimation& other)
    : engine::Component(other),
      _rectTrans(other._rectTrans),
      _duration(other._duration),
      _delay(other._delay),
      _maxAngle(other._maxAngle),
      _maxCount(other._maxCount),
      _loop(other._loop),
      _originalAngle(other._originalAngle) {}

engine::Transform* PingPongRotateAnimation::Target() const {
  engine::RectTransform* rect = _rectTrans.Get();
  return rect ? &rect->transform() : nullptr;
}

void PingPongRotateAnimation::Start() {
  if (engine::Transform* t = Target()) _originalAngle = t->localEulerAngles();
}

void PingPongRotateAnimation::OnEnable() {
  // Old tweens go first, so none can move the element after its angle is reset.
  DestroyTweens();
  if (engine::Transform* t = Target()) t->SetLocalEulerAngles(_originalAngle);
  _count = 0;
  _currentDelay = 0.0f;
  StartRotate();
}

void PingPongRotateAnimation::OnDisable() {
  if (engine::Transform* t = Target()) t->SetLocalEulerAngles(_originalAngle);
  DestroyTweens();
}

void PingPongRotateAnimation::StartRotate() {
  engine::Transform* t = Target();
  if (!t) return;
  // Flipped before use: from 5 the first swing goes to -5 and the second to 5. An odd _maxCount
  // makes the next series start towards the other side.
  _maxAngle = -_maxAngle;
  _tween1 = engine::Tweens::Rotate(*t, glm::vec3(0.0f, 0.0f, _maxAngle), _duration);
  _tween1.SetDelay(_currentDelay).OnComplete([this] {
    _count += 1;
    if (_count < _maxCount) {
      _currentDelay = 0.0f;
      StartRotate();
    } else {
      ReturnToRest();
    }
  });
}

void PingPongRotateAnimation::ReturnToRest() {
  engine::Transform* t = Target();
  if (!t) return;
  _tween2 = engine::Tweens::Rotate(*t, _originalAngle, _duration);
  _tween2.OnComplete([this] {
    _count = 0;
    _currentDelay = _delay;
    if (_loop) {
      StartRotate();
    } else {
      SetEnabled(false);
    }
  });
}

void PingPongRotateAnimation::DestroyTweens() {
  _tween1.Destroy();
  _tween2.Destroy();
  _tween1 = {};
  _tween2 = {};
}

void PingPongRotateAnimation::RemapRefs(const engine::CloneMap& map) { map.Remap(_rectTrans); }
