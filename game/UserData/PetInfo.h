#pragma once
#include <cstdint>
#include <string>

#include "engine/json/Json.h"

/// One owned pet: its id and the upgrade levels of its two abilities.
class PetInfo {
 public:
  std::string id;
  int32_t abilityUpgradeValue1 = 0;
  int32_t abilityUpgradeValue2 = 0;
  /// Stored; nothing reads or writes them.
  int32_t ability1TryMaxEffect = 0;
  int32_t ability2TryMaxEffect = 0;

  engine::Json ToJson() const;
  /// Throws engine::json::JsonFieldError on a member of the wrong kind.
  void FromJson(const engine::Json& json);
};
