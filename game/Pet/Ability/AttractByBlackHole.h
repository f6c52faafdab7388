#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

/// Pulls a captured enemy in a straight line towards where the hole's centre was when it was
/// caught, and rests it there.
class AttractByBlackHole : public engine::Component {
 public:
  ENGINE_CLONEABLE(AttractByBlackHole)

  /// Units per second.
  float _speed = 0.2f;

  void SetTarget(engine::GameObject* target);
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

  float pullDuration() const { return _duration; }
  glm::vec2 endPosition() const { return _endPosition; }

 private:
  engine::Ref<engine::GameObject> _target;
  float _duration = 0.0f;
  glm::vec2 _startPosition{0.0f};
  glm::vec2 _endPosition{0.0f};
  float _runTime = 0.0f;
};
