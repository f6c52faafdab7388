#pragma once
#include "Theme/ThemeLook.h"
#include "engine/core/Template.h"

/// The bosses: large flat-vector bodies with their number display, the boss's path, child
/// spawning and a laser whose beam (on the "Laser" layer, hidden until it fires) reaches from
/// under the boss past the floor. They stand above the play area, where they glide in from.
class BossTemplates {
 public:
  /// The theme's boss, in the theme's colours, with one straight beam.
  static engine::Template Boss(const ThemeLook& look);
  /// The secret boss met by the shadow character: a hooded shadow with its own calm and furious
  /// faces and two beam sets that it fires in turn (the middle beam, the two side beams, all).
  static engine::Template SecretBoss();
  /// The rest point of the boss's path and the height it glides in from.
  static constexpr float kOriginY = 9.0f;
  static constexpr float kGlideHeight = 6.0f;
  static constexpr float kWidth = 2.2f;
  static constexpr float kHeight = 1.8f;
  /// How far the beams reach down from the boss: past the floor to the bottom of the screen.
  static constexpr float kBeamLength = 13.0f;
  static constexpr float kBeamWidth = 0.8f;
  /// Outward tilt of the secret boss's side beams, degrees.
  static constexpr float kSideBeamAngle = 14.0f;
};
