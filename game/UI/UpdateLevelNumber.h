#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// The level badge: shows the current level and widens to fit the number, pushing the image
/// beside it by half its growth so both stay centred together.
class UpdateLevelNumber : public engine::Component {
 public:
  ENGINE_CLONEABLE(UpdateLevelNumber)

  engine::Ref<engine::Text> currentLevelText;
  /// The badge.
  engine::Ref<engine::Image> lvBackground;
  engine::Ref<engine::Image> progressLeftImage;

  /// The badge's width beyond its number's.
  static constexpr float kPadding = 90.0f;

  void OnEnable() override { AdjustUIPositionByNumberLength(); }
  void AdjustUIPositionByNumberLength();

  void RemapRefs(const engine::CloneMap& map) override;
};
