#pragma once
#include <glm/glm.hpp>

#include "UI/Animations/Base/TweenOnEnable.h"
#include "engine/core/Transform.h"

/// Tweens the local scale of its object on every enabling (the store's selection pulse).
class TweenLocalScaleAnimation : public TweenOnEnable<glm::vec3> {
 public:
  ENGINE_CLONEABLE(TweenLocalScaleAnimation)

 protected:
  glm::vec3 Read() const override { return transform().localScale(); }
  void Write(const glm::vec3& v) override { transform().SetLocalScale(v); }
};
