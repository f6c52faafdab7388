#pragma once
#include <cstdint>
#include <memory>

#include "UserData/StoredProfile.h"
#include "engine/json/Json.h"

/// The gem-value and offline-income upgrade levels and the time of the last offline payout.
/// One process-wide instance, set by Load.
class IncomeProfile : public StoredProfile<IncomeProfile> {
 public:
  static constexpr const char* kStorageKey = "Income";

  /// A new profile counts offline income from the moment it is made.
  IncomeProfile();

  int32_t gemLevel = 0;
  int32_t offlineIncomeLevel = 0;
  /// Local time of the last offline payout, in ticks.
  int64_t lastPayoutTime = 0;

  /// gemLevel * 10 + 100.
  int32_t gemPercentage() const;
  /// offlineIncomeLevel * 10 + 100.
  int32_t offlineIncomePercentage() const;
  /// Gems earned while away since the last payout: the tuning's rate per hour raised by the
  /// offline-income level, for at most the tuning's cap in minutes; nothing under five minutes
  /// (nor when the clock went back).
  int64_t GetOfflineIncome() const;

  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);
};
