#include "UserData/IncomeProfile.h"

#include <algorithm>

#include "Common/SaturatingCast.h"
#include "Database/Gameplay.h"
#include "engine/core/Clock.h"
#include "engine/json/JsonFields.h"

IncomeProfile::IncomeProfile() : lastPayoutTime(engine::Clock::Current().Now().ticks) {}

int32_t IncomeProfile::gemPercentage() const {
  // Level 0 gives 100 and level 3 gives 130; the unsigned arithmetic keeps a huge stored level
  // from causing signed overflow, which is undefined.
  return static_cast<int32_t>(static_cast<uint32_t>(gemLevel) * 10u + 100u);
}

int32_t IncomeProfile::offlineIncomePercentage() const {
  return static_cast<int32_t>(static_cast<uint32_t>(offlineIncomeLevel) * 10u + 100u);
}

int64_t IncomeProfile::GetOfflineIncome() const {
  const int64_t now = engine::Clock::Current().Now().ticks;
  const double minutesAway = static_cast<double>(SaturatingCast::Sub(now, lastPayoutTime)) /
                             static_cast<double>(60 * engine::DateTime::kTicksPerSecond);
  if (!(minutesAway >= 5.0)) return 0;
  const Gameplay* tuning = Gameplay::current();
  const Gameplay defaults;
  if (!tuning) tuning = &defaults;
  const double minutes = std::min(minutesAway, static_cast<double>(tuning->maxOfflinePayoutMinutes()));
  // The rate per minute is a single-precision figure, the rest is double, as the numbers were tuned.
  const float gemsPerMinute = tuning->baseGemsPerHour() / 60.0f;
  const double income = minutes * offlineIncomePercentage() / 100.0 * static_cast<double>(gemsPerMinute);
  return SaturatingCast::ToLong(income);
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
