#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

/// Moves its UI element to `anchorPosition` (x and y) in one language when created, then
/// removes itself.
class AdjustPositionByLanguage : public engine::Component {
 public:
  ENGINE_CLONEABLE(AdjustPositionByLanguage)

  glm::vec3 anchorPosition{0.0f};
  /// The language index in which the element moves.
  int defaultLanguageId = 0;

  void Awake() override;
};
