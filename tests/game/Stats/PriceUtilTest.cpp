/*
 * Pins the upgrade price curve to known values, at ordinary levels and at the extremes where a
 * double would no longer fit into 64 bits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Stats/PriceUtil.h"

namespace {

// Uses the default tuning numbers. Levels 0 and 1 have the fixed prices 1 and 3; above that the
// start price is multiplied once per level by a factor that falls by 0.01 from 1.2 down to 1.08,
// and the fraction is dropped. Level 2 costs 5 * 1.2 * 1.19 = 7.14, so 7.
int64_t DefaultCurve(int level) { return PriceUtil::CalculatePrice(level, 5, 1.2, 1.08, 0.01); }

TEST(PriceUtilTest, DefaultCurveByLevel) {
  const struct {
    int level;
    int64_t price;
  } cases[] = {{0, 1},   {1, 3},   {2, 7},   {3, 8},    {4, 9},       {5, 11},        {6, 13},
               {10, 21}, {12, 25}, {20, 46}, {50, 470}, {100, 22057}, {197, 38517683}};
  for (const auto& c : cases) EXPECT_EQ(DefaultCurve(c.level), c.price) << "level " << c.level;
}

TEST(PriceUtilTest, OtherConstantsKeepTheFixedFirstLevels) {
  EXPECT_EQ(PriceUtil::CalculatePrice(0, 10, 2, 2, 0), 1);
  EXPECT_EQ(PriceUtil::CalculatePrice(1, 10, 2, 2, 0), 3);
  EXPECT_EQ(PriceUtil::CalculatePrice(2, 10, 2, 2, 0), 40);
  EXPECT_EQ(PriceUtil::CalculatePrice(3, 10, 2, 2, 0), 80);
}

TEST(PriceUtilTest, HugeLevelsClampInsteadOfOverflowing) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(DefaultCurve(1000), kMax);
  EXPECT_EQ(DefaultCurve(std::numeric_limits<int>::max()), kMax);
  EXPECT_EQ(PriceUtil::CalculatePrice(70, 10, 2, 2, 0), kMax);  // 10 * 2^70
  // Level 500 is still below the clamp, so the price must keep rising there.
  EXPECT_GT(DefaultCurve(500), DefaultCurve(499));
  // A flat curve over a huge level returns at once with the flat price.
  EXPECT_EQ(PriceUtil::CalculatePrice(std::numeric_limits<int>::max(), 5, 1, 1, 0), 5);
  // A damaged, negative level costs what level 0 costs.
  EXPECT_EQ(DefaultCurve(-4), 1);
}

}  // namespace
