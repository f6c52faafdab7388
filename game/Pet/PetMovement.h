#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

/// Carries the pet after the character: eases towards a point fixed in the character's frame and
/// turns as it turns. The pet is always drawn at depth -1, in front of the play.
class PetMovement : public engine::Component {
 public:
  ENGINE_CLONEABLE(PetMovement)

  /// Followed position anchor (the animated body of the loaded character).
  engine::Ref<engine::GameObject> target;
  /// In the target's local frame.
  glm::vec3 offset{0.0f};
  /// Smoothing time in seconds (at least 0.1).
  float duration = 0.25f;

  void Start() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

  static constexpr float kDepth = -1.0f;
};
