#pragma once
#include <cstdint>
#include <string_view>

/// Gem price of the next level of each of the six upgrades. One curve for all: level 0 costs 1,
/// level 1 costs 3, from level 2 on the start price is multiplied once per level by a
/// multiplier that falls by a fixed step to a floor. The constants come from Gameplay::current.
class PriceUtil {
 public:
  static int64_t CalculateFireRatePrice();
  static int64_t CalculateFirePowerPrice();
  static int64_t CalculateGemPrice();
  static int64_t CalculateOfflineIncomePrice();
  /// Price of the next level of ability 1 (2) of an owned pet; a pet that is not owned is
  /// logged and priced at level 0.
  static int64_t CalculatePetPrice1(std::string_view id);
  static int64_t CalculatePetPrice2(std::string_view id);

  /// The curve with the current tuning constants.
  static int64_t CalculatePrice(int level);
  /// The curve in double arithmetic, truncated toward zero; clamped to the 64-bit range.
  static int64_t CalculatePrice(int level, double startPrice, double multiplierStart, double multiplierEnd,
                                double multiplierDecline);
};
