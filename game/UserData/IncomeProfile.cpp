#include "UserData/IncomeProfile.h"

#include "Tools/Storage/StorageUtility.h"
#include "UserData/ProfileSlot.h"
#include "engine/core/Clock.h"
#include "engine/json/JsonFields.h"

std::unique_ptr<IncomeProfile> IncomeProfile::s_instance;

IncomeProfile::IncomeProfile() : lastPayoutTime(engine::Clock::Current().Now().ticks) {}

int32_t IncomeProfile::gemPercentage() const {
  return static_cast<int32_t>(static_cast<uint32_t>(gemLevel) * 10u + 100u);
}

int32_t IncomeProfile::offlineIncomePercentage() const {
  return static_cast<int32_t>(static_cast<uint32_t>(offlineIncomeLevel) * 10u + 100u);
}

void IncomeProfile::Save() { StorageUtility::Save(*this, kStorageKey); }

void IncomeProfile::Load() {
  std::optional<IncomeProfile> loaded = StorageUtility::Load<IncomeProfile>(kStorageKey);
  bool fresh = !loaded;
  IncomeProfile& profile = InstallProfile(s_instance, fresh ? IncomeProfile() : std::move(*loaded));
  if (fresh) profile.Save();
}

engine::Task<void> IncomeProfile::CloudSave() { return StorageUtility::CloudSave(*this, kStorageKey); }

void IncomeProfile::Delete() { StorageUtility::Delete(kStorageKey); }

engine::Json IncomeProfile::ToJson() const {
  engine::Json json = engine::Json::object();
  json["gemLevel"] = gemLevel;
  json["offlineIncomeLevel"] = offlineIncomeLevel;
  json["lastPayoutTime"] = lastPayoutTime;
  return json;
}

void IncomeProfile::FromJson(const engine::Json& json) {
  using engine::json::ReadField;
  ReadField(json, "gemLevel", gemLevel);
  ReadField(json, "offlineIncomeLevel", offlineIncomeLevel);
  ReadField(json, "lastPayoutTime", lastPayoutTime);
}
