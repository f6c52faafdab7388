#pragma once
#include <cstdint>
#include <memory>

#include "UserData/StoredProfile.h"
#include "engine/json/Json.h"

/// The fire-rate and fire-power upgrade levels. One process-wide instance, set by Load.
class WeaponProfile : public StoredProfile<WeaponProfile> {
 public:
  static constexpr const char* kStorageKey = "Weapons";

  int32_t fireRateLevel = 0;
  int32_t firePowerLevel = 0;
  /// Stored with the record; nothing reads them.
  double fireRateStartPrice = 5;
  double firePowerStartPrice = 5;

  /// fireRateLevel + 3.
  int32_t bulletsPerSecond() const;
  /// firePowerLevel * 10 + 100.
  int32_t firePowerPercentage() const;

  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);
};
