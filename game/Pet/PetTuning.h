#pragma once
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>

/// The designer's values of the pets that the pet table does not hold: where the pet follows
/// the character, the top of the safe zone, and each pet template's timings and ability settings
/// ("pet_abilities.json"). A missing file or member keeps its default; a bad value is logged and
/// keeps its default.
struct PetTuning {
  struct Ability {
    float coolDown = 10.0f;
    float duration = 3.0f;
    float wakeUpVfxTime = 9.0f;
    // Arrows.
    int arrowsPerWave = 5;
    int totalWaves = 3;
    float waveAngle = 30.0f;
    float arrowSpeed = 12.0f;
    // Flame.
    float bossFireBallMultipler = 5.0f;
    // Black hole: drawn for this radius, opening at this point.
    float initialRadius = 1.5f;
    glm::vec2 holePosition{0.0f, 6.0f};
    // Stick.
    float maxHeight = 6.3f;
    float stickSpeed = 3.0f;
    float stickMaxY = 6.0f;
  };

  /// In the character's frame.
  glm::vec2 followOffset{-0.8f, 0.95f};
  float followDuration = 0.25f;
  float invincibleTime = 3.0f;
  /// World y of "SafeZone/Top".
  float safeZoneTopY = 9.0f;
  std::map<std::string, Ability, std::less<>> abilities;

  /// The settings of a pet template (the defaults for one the file does not name).
  const Ability& For(std::string_view templateName) const;

  static PetTuning FromJsonText(const std::string& text, std::string_view source);
  /// "pet_abilities.json" under the asset folder.
  static PetTuning LoadAsset();
};
