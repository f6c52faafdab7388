#pragma once
#include <cstdint>
#include <string_view>

/// The statistics an unlock rule can name (the `unlockStats` strings of the definition tables),
/// each computed from the current profiles on every read, so a value is always up to date.
class UnlockStats {
 public:
  /// The single object, created on first use.
  static UnlockStats& instance();

  /// The named statistic widened to 64 bits; -1 for an empty name (silently) or a name that is
  /// no statistic (with an error line). Names match exactly, case-sensitively.
  int64_t GetCurrentValue(std::string_view fieldOrPropertyName) const;
  /// Whether `name` is one of the eleven statistics.
  static bool IsStatisticName(std::string_view name);

  int32_t gamePlayed() const;
  /// 0 before there is a best score.
  int64_t highScore() const;
  /// Bullets per second (the fire-rate level plus 3).
  int32_t fireRate() const;
  /// Fire-power percentage.
  int32_t firePower() const;
  /// Gem percentage (not the level).
  int32_t gemLevel() const;
  int64_t enemyKilledTotal() const;
  int32_t consecutiveDays() const;
  /// The current level minus 1.
  int32_t passedLevel() const;
  int64_t bossKilledTotal() const;
  int64_t powerupsCollectedTotal() const;
  /// Rewarded ads that granted their reward.
  int32_t videoAdsTotal() const;

 private:
  UnlockStats() = default;
};
