/*
 * Derives the shooting values from the two upgrade levels and converts the weapon record to and
 * from JSON. The derived values are computed on each call and are not stored.
 */
#include "UserData/WeaponProfile.h"

#include "engine/json/JsonFields.h"

// Wrapping 32-bit arithmetic: a level far out of range gives a wrong number, never undefined behaviour.
int32_t WeaponProfile::bulletsPerSecond() const {
  // Level 4 gives 7. The sum is unsigned because signed overflow is undefined.
  return static_cast<int32_t>(static_cast<uint32_t>(fireRateLevel) + 3u);
}

// Each level adds ten points to a base of 100, so level 3 gives 130.
int32_t WeaponProfile::firePowerPercentage() const {
  return static_cast<int32_t>(static_cast<uint32_t>(firePowerLevel) * 10u + 100u);
}

engine::Json WeaponProfile::ToJson() const {
  engine::Json json = engine::Json::object();
  json["fireRateLevel"] = fireRateLevel;
  json["firePowerLevel"] = firePowerLevel;
  json["fireRateStartPrice"] = fireRateStartPrice;
  json["firePowerStartPrice"] = firePowerStartPrice;
  return json;
}

void WeaponProfile::FromJson(const engine::Json& json) {
  using engine::json::ReadField;
  ReadField(json, "fireRateLevel", fireRateLevel);
  ReadField(json, "firePowerLevel", firePowerLevel);
  ReadField(json, "fireRateStartPrice", fireRateStartPrice);
  ReadField(json, "firePowerStartPrice", firePowerStartPrice);
}
