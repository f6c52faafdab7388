/*
 * Tests the two text helpers: ToBriefNumber, which shortens large numbers to two decimals and a
 * suffix, and CalculateTextLength, which measures text in a given font. The number cases sit on
 * both sides of the points where the suffix or the rounding changes. Widths are compared with
 * advances taken from the loaded font, so no pixel values are fixed here.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "Tools/StringExtensions.h"

namespace {

struct BriefCase {
  int64_t value;
  const char* text;
};

TEST(StringExtensionsTest, ToBriefNumberAtEveryBoundaryAndRounding) {
  // Values up to 1000, negatives included, are printed in full. A unit starts strictly above its
  // limit, so 1000000 is still 1000.00k and 1000001 becomes 1.00m. The unit is chosen before
  // rounding, which is why 999995 gives 1000.00k. Above 10^12 the suffixes k, m and b start over.
  // The last two rows differ by one and become the same double, so the rounding has to be done in
  // integers.
  const BriefCase cases[] = {
      {0, "0"},
      {-5000, "-5000"},
      {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
      {999, "999"},
      {1000, "1000"},
      {1001, "1.00k"},
      {1004, "1.00k"},
      {1005, "1.01k"},  // the half at the third decimal goes up
      {1015, "1.02k"},
      {1500, "1.50k"},
      {2995, "3.00k"},
      {999994, "999.99k"},
      {999995, "1000.00k"},
      {999999, "1000.00k"},
      {1000000, "1000.00k"},
      {1000001, "1.00m"},
      {1005000, "1.01m"},
      {1004999, "1.00m"},
      {999999999, "1000.00m"},
      {1000000000, "1000.00m"},
      {1000000001, "1.00b"},
      {1234567890, "1.23b"},
      {2500000000, "2.50b"},
      {1000000000000, "1000.00b"},
      {1000000000001, "1.00k"},
      {2500000000000, "2.50k"},
      {1000000000000000, "1000.00k"},
      {1000000000000001, "1.00m"},
      {1000000000000000000, "1000.00m"},
      {1000000000000000001, "1.00b"},
      {std::numeric_limits<int64_t>::max(), "9.22b"},
      {8995000000000000000, "9.00b"},
      {8994999999999999999, "8.99b"},
  };
  for (const BriefCase& c : cases) EXPECT_EQ(StringExtensions::ToBriefNumber(c.value), c.text) << c.value;
}

TEST(StringExtensionsTest, ThirtyTwoBitOverloadGivesTheSameText) {
  // The list includes the 32-bit minimum, whose negation does not fit in 32 bits.
  for (int32_t v : {0, -7, 1000, 1001, 1005, 999999, 1000001, std::numeric_limits<int32_t>::max(),
                    std::numeric_limits<int32_t>::min()})
    EXPECT_EQ(StringExtensions::ToBriefNumber(v), StringExtensions::ToBriefNumber(static_cast<int64_t>(v))) << v;
  // 2147483647 / 10^9 is 2.147..., which rounds to 2.15.
  EXPECT_EQ(StringExtensions::ToBriefNumber(std::numeric_limits<int32_t>::max()), "2.15b");
}

}  // namespace

namespace {

TEST(StringExtensionsTest, TextLengthWithTheRealFont) {
  std::shared_ptr<engine::Font> font = engine::Font::Default();
  // An assertion that stops the test, because the lines below dereference the font.
  ASSERT_TRUE(font && font->valid());
  const int size = 40;
  EXPECT_EQ(StringExtensions::CalculateTextLength("", *font, size), 0);
  const int nine = font->GetAdvance(U'9', size);
  ASSERT_GT(nine, 0);
  EXPECT_EQ(StringExtensions::CalculateTextLength("999", *font, size), 3 * nine);
  // Digits of the game's font are equally wide, so a counter's width depends on its length only.
  EXPECT_EQ(StringExtensions::CalculateTextLength("1234", *font, size),
            StringExtensions::CalculateTextLength("9999", *font, size));
  const int brief = StringExtensions::CalculateTextLength("1.00k", *font, size);
  // The width is the plain sum of the advances, with no kerning between neighbours.
  EXPECT_EQ(brief, font->GetAdvance(U'1', size) + font->GetAdvance(U'.', size) + 2 * font->GetAdvance(U'0', size) +
                       font->GetAdvance(U'k', size));
  // Bold is wider; a Chinese character comes from the fallback face and is measured too.
  EXPECT_GT(StringExtensions::CalculateTextLength("999", *font, size, engine::FontStyle::Bold), 0);
  EXPECT_GT(StringExtensions::CalculateTextLength("宝石", *font, size), 2 * nine);
  EXPECT_GT(StringExtensions::CalculateTextLength("999", *font, 2 * size), 3 * nine);
}

}  // namespace
