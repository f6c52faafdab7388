#pragma once
#include <glm/glm.hpp>

#include "UI/Animations/Base/TweenOnEnable.h"
#include "engine/ui/RectTransform.h"

/// Tweens the anchored position of its element (x and y of `to`) on every enabling.
class TweenAnchorPositionAnimation : public TweenOnEnable<glm::vec3> {
 public:
  ENGINE_CLONEABLE(TweenAnchorPositionAnimation)

 protected:
  void Cache() override { _rectTransform = engine::RectTransform::Require(gameObject()); }
  glm::vec3 Read() const override {
    glm::vec2 p = _rectTransform ? _rectTransform->anchoredPosition() : glm::vec2(0.0f);
    return {p.x, p.y, 0.0f};
  }
  void Write(const glm::vec3& v) override {
    if (_rectTransform) _rectTransform->SetAnchoredPosition({v.x, v.y});
  }

 private:
  engine::RectTransform* _rectTransform = nullptr;
};
