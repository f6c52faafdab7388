#pragma once
#include "Theme/ThemeLook.h"
#include "engine/core/Template.h"

/// The theme's boss: a large flat-vector body in the theme's colours with its number display,
/// the boss's path and child spawning. It stands above the play area, where it glides in from.
class BossTemplates {
 public:
  static engine::Template Boss(const ThemeLook& look);
  /// The rest point of the boss's path and the height it glides in from.
  static constexpr float kOriginY = 9.0f;
  static constexpr float kGlideHeight = 6.0f;
  static constexpr float kWidth = 2.2f;
  static constexpr float kHeight = 1.8f;
};
