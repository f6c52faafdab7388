#pragma once
#include <cstdint>

#include "UserData/StoredProfile.h"
#include "engine/json/Json.h"

/// A stored record of ad counters that nothing reads (the game counts rewarded ads in
/// PlayData::adsNumber). Loaded, or created and saved, on the first read of instance().
class AdsHistory : public StoredProfile<AdsHistory> {
 public:
  static constexpr const char* kStorageKey = "Ads";

  /// Throws StorageReadError when the stored record cannot be read.
  static AdsHistory& instance();

  int32_t rewardVideoLevelPassed = 0;
  /// Not stored.
  int32_t fullScreenVideoCounter = 0;
  int32_t firstTimeStartGame = 0;
  int32_t firstTimeGamePlayed = 0;
  int32_t videoAdsTotal = 0;

  /// Drops the instance so the next read loads again (tests).
  static void ResetForTests() { ForgetInstance(); }

  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);
};
