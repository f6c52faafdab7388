#include "Stats/PriceUtil.h"

#include <algorithm>
#include <cmath>

#include "Tools/SaturatingCast.h"

int64_t PriceUtil::CalculatePrice(int level, double startPrice, double multiplierStart, double multiplierEnd,
                                  double multiplierDecline) {
  // Fixed, whatever the constants. A negative level (a damaged save) is priced as level 0.
  if (level <= 0) return 1;
  if (level == 1) return 3;
  // Any price at or above this no longer fits in 64 bits; stop multiplying there.
  constexpr double kLimit = 9223372036854775808.0;
  // Step by step, as designed: the multiplier in use is the one before its decline. Past a
  // million steps (only reachable with a damaged level) the rest goes at once with pow, so a
  // call never loops for billions of steps.
  constexpr int kMaxSteps = 1000000;
  double p = startPrice;
  double m = multiplierStart;
  const int steps = std::min(level, kMaxSteps);
  for (int i = 0; i < steps; ++i) {
    p *= m;
    m = std::max(m - multiplierDecline, multiplierEnd);
    if (!(std::fabs(p) < kLimit)) break;  // also stops on NaN
  }
  if (level > kMaxSteps && std::fabs(p) < kLimit) p *= std::pow(m, static_cast<double>(level - kMaxSteps));
  return SaturatingCast::ToLong(p);
}
