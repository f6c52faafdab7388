#pragma once
#include <cstdint>
#include <string_view>

/// Gem price of the next level of each of the six upgrades. One curve for all: level 0 costs 1,
/// level 1 costs 3, from level 2 on the start price is multiplied once per level by a
/// multiplier that falls by a fixed step to a floor. The constants come from Gameplay::current.
class PriceUtil {
 public:
  /// The curve in double arithmetic, truncated toward zero; clamped to the 64-bit range.
  static int64_t CalculatePrice(int level, double startPrice, double multiplierStart, double multiplierEnd,
                                double multiplierDecline);
};
