#pragma once
#include <glm/glm.hpp>

#include "UI/Animations/Base/TweenOnEnable.h"
#include "engine/core/Transform.h"

/// Tweens the local rotation angles (degrees) of its object on every enabling; the completion
/// lands exactly on `to` before it is announced.
class TweenLocalEulerAnglesAnimation : public TweenOnEnable<glm::vec3> {
 public:
  ENGINE_CLONEABLE(TweenLocalEulerAnglesAnimation)

 protected:
  glm::vec3 Read() const override { return transform().localEulerAngles(); }
  void Write(const glm::vec3& v) override { transform().SetLocalEulerAngles(v); }
  void OnTweenComplete() override {
    transform().SetLocalEulerAngles(to);
    onCompleteEvent.Raise();
  }
};
