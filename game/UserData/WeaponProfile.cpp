#include "UserData/WeaponProfile.h"

#include "Tools/Storage/StorageUtility.h"
#include "UserData/ProfileSlot.h"
#include "engine/json/JsonFields.h"

std::unique_ptr<WeaponProfile> WeaponProfile::s_instance;

// Wrapping 32-bit arithmetic: a level far out of range gives a wrong number, never undefined behaviour.
int32_t WeaponProfile::bulletsPerSecond() const {
  return static_cast<int32_t>(static_cast<uint32_t>(fireRateLevel) + 3u);
}

int32_t WeaponProfile::firePowerPercentage() const {
  return static_cast<int32_t>(static_cast<uint32_t>(firePowerLevel) * 10u + 100u);
}

void WeaponProfile::Save() { StorageUtility::Save(*this, kStorageKey); }

void WeaponProfile::Load() {
  std::optional<WeaponProfile> loaded = StorageUtility::Load<WeaponProfile>(kStorageKey);
  bool fresh = !loaded;
  WeaponProfile& profile = InstallProfile(s_instance, fresh ? WeaponProfile() : std::move(*loaded));
  if (fresh) profile.Save();
}

engine::Task<void> WeaponProfile::CloudSave() { return StorageUtility::CloudSave(*this, kStorageKey); }

void WeaponProfile::Delete() { StorageUtility::Delete(kStorageKey); }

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
