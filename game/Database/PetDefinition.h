#pragma once
#include <string>

#include "Database/PetAbilityType.h"

/// Designer record of one pet and its two upgradable ability values.
struct PetDefinition {
  std::string id;
  std::string name;
  /// The pet with its ability component ("template" in the data file).
  std::string template_;
  std::string lockIcon;
  std::string unlockIcon;
  /// Picture of the active pet; also shown by the unlock pop-up.
  std::string selectedIcon;
  std::string unlockStats;
  int unlockValue = 0;
  PetAbilityType abilityType = PetAbilityType::ShootingAddition;
  float abilityStartValue1 = 0.0f;
  float abilityStartValue2 = 0.0f;
  float abilityEndValue1 = 0.0f;
  float abilityEndValue2 = 0.0f;
  int ability1maxLevel = 1;
  int ability2maxLevel = 1;
  /// Localisation keys of the format texts and label pictures of the two abilities.
  std::string abilityText1;
  std::string abilityText2;
  std::string abilityLabel1;
  std::string abilityLabel2;
  std::string customEvent1;
  std::string customEvent2;

  /// Gain of ability value 1 per upgrade level.
  float abilityDelta1() const { return (abilityEndValue1 - abilityStartValue1) / static_cast<float>(ability1maxLevel); }
  /// Gain of ability value 2 per upgrade level.
  float abilityDelta2() const { return (abilityEndValue2 - abilityStartValue2) / static_cast<float>(ability2maxLevel); }
};
