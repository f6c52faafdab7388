#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

/// A label that keeps its neighbours in place when its text changes width: the target (and an
/// optional background) move left by the growth of the text, right by its shrinkage, as
/// right-anchored counters need.
class AdjustPositionByTextLength : public engine::Component {
 public:
  AdjustPositionByTextLength() = default;
  AdjustPositionByTextLength(engine::RectTransform* target, engine::Text* referenceSource,
                             engine::RectTransform* background = nullptr)
      : _target(target), _referenceSource(referenceSource), _background(background) {}
  ENGINE_CLONEABLE(AdjustPositionByTextLength)

  /// Records the anchored positions the shifts start from.
  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;

  /// Sets the label's text and moves the target and background by the change in width.
  void UpdateText(const std::string& text);

 private:
  engine::Ref<engine::RectTransform> _target;
  engine::Ref<engine::Text> _referenceSource;
  engine::Ref<engine::RectTransform> _background;
  glm::vec2 _backgroundPosition{0.0f};
  glm::vec2 _targetPosition{0.0f};
};
