#include "UserData/IncomeProfile.h"

#include "engine/core/Clock.h"
#include "engine/json/JsonFields.h"

IncomeProfile::IncomeProfile() : lastPayoutTime(engine::Clock::Current().Now().ticks) {}

int32_t IncomeProfile::gemPercentage() const {
  return static_cast<int32_t>(static_cast<uint32_t>(gemLevel) * 10u + 100u);
}

int32_t IncomeProfile::offlineIncomePercentage() const {
  return static_cast<int32_t>(static_cast<uint32_t>(offlineIncomeLevel) * 10u + 100u);
}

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
