/*
 * Pins the exact text produced by the formatter, which takes C#-style composite patterns such as
 * {0,5} or {0:0.00}. Placeholders pick arguments by index, may set a width, and may carry a
 * standard or custom number format. Rounding, exponents and separators are checked as literal
 * strings, and malformed patterns must come back as text with a warning.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/Format.h"

using namespace engine;

TEST(FormatTest, CompositeFormatsFillPlaceholdersFromEveryKind) {
  EXPECT_EQ(Format("{0}/{1}", 3, 10), "3/10");
  EXPECT_EQ(Format("{1} then {0}, {1} again", 1, 2), "2 then 1, 2 again");
  // This is 2^53 + 1, the first positive integer that a double cannot hold.
  EXPECT_EQ(Format("{0}", int64_t{9007199254740993}), "9007199254740993");  // not through a double
  EXPECT_EQ(Format("{0}", std::numeric_limits<int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(Format("{0}", uint64_t{18446744073709551615ull}), "18446744073709551615");
  EXPECT_EQ(Format("Lv.{0} {1}", std::string("5"), "boss"), "Lv.5 boss");
  EXPECT_EQ(Format("{0}{1}", 'x', true), "xTrue");
  EXPECT_EQ(Format("no items"), "no items");
  // Doubled braces stand for literal ones, so the first group reads as a brace, the argument 7 and
  // a closing brace.
  EXPECT_EQ(Format("{{{0}}} {{}}", 7), "{7} {}");
  // A positive width aligns right, a negative one aligns left, and a width that is too small never
  // cuts the value.
  EXPECT_EQ(Format("[{0,5}|{1,-4}|{2,2}]", 42, "ab", 12345), "[   42|ab  |12345]");
}

TEST(FormatTest, FloatsUseTheShortestInvariantText) {
  struct Case {
    float value;
    const char* text;
  };
  // Plain notation ends between 1234567 and 1e7 for large floats and between 0.0001 and 1e-5 for
  // small ones; beyond that the exponent has at least two digits.
  const Case floats[] = {
      {0.1f, "0.1"},   {1.5f, "1.5"},       {3.0f, "3"},      {-2.25f, "-2.25"}, {1234567.0f, "1234567"},
      {1e7f, "1E+07"}, {0.0001f, "0.0001"}, {1e-5f, "1E-05"}, {-0.0f, "-0"},     {16777216.0f, "1.6777216E+07"},
      {0.3f, "0.3"},
  };
  for (const Case& c : floats) EXPECT_EQ(Format("{0}", c.value), c.text) << c.text;
  EXPECT_EQ(Format("{0}", 0.1), "0.1");
  EXPECT_EQ(Format("{0}", 123.456), "123.456");
  // Doubles change to exponent form later than floats, between 1e14 and 1e15.
  EXPECT_EQ(Format("{0}", 1e14), "100000000000000");
  EXPECT_EQ(Format("{0}", 1e15), "1E+15");
  EXPECT_EQ(Format("{0}", 1.0 / 3.0), "0.3333333333333333");
  EXPECT_EQ(Format("{0} {1} {2}", std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                   -std::numeric_limits<double>::infinity()),
            "NaN Infinity -Infinity");
}

TEST(FormatTest, CustomNumberFormats) {
  struct Case {
    const char* pattern;
    FormatArg arg;
    const char* text;
  };
  // Decimal{1005, 3} is 1005 / 10^3, exactly 1.005, so its half is a true half and rounds to 1.01.
  // A percent sign multiplies by 100. Sections split by semicolons serve positive, negative and
  // zero values, and the negative one brings its own sign: -5 becomes (5).
  const Case cases[] = {
      {"{0:0.00}k", Decimal{1001, 3}, "1.00k"},
      {"{0:0.00}k", Decimal{1005, 3}, "1.01k"},  // a half at the third decimal goes away from zero
      {"{0:0.00}k", Decimal{1500, 3}, "1.50k"},
      {"{0:0.00}k", Decimal{999999, 3}, "1000.00k"},
      {"{0:0.00}m", Decimal{1234567890, 9}, "1.23m"},
      {"{0:0.00}", Decimal{-1005, 3}, "-1.01"},
      {"{0:0.00}", 1.005, "1.01"},  // 15 significant digits first, as the game's engine does
      {"{0:0.00}", 0.125, "0.13"},
      {"{0:0.00}", 2.5f, "2.50"},
      {"{0:0.00}", -0.001, "0.00"},  // no minus sign on a value that rounds to zero
      {"{0:0.00}", 9.999, "10.00"},
      {"{0:0.00}", 7, "7.00"},
      {"{0:0.#}", 2.0, "2"},
      {"{0:0.#}", 2.25, "2.3"},
      {"{0:#.##}", 0.5, ".5"},
      {"{0:00}", 7, "07"},
      {"{0:#}", 0, ""},
      {"{0:0%}", 0.25f, "25%"},
      {"{0:x0.0}", 1.25, "x1.3"},
      {"{0:#,##0}", 1234.5, "1,235"},
      {"{0:#,##0.00}", 1234567.891, "1,234,567.89"},
      {"{0:0;(0);zero}", -5, "(5)"},
      {"{0:0;(0);zero}", 0, "zero"},
      {"{0:0;(0);zero}", 5, "5"},
      {"{0:'#'0}", 3, "#3"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatList(c.pattern, {c.arg}), c.text) << c.pattern << " -> " << c.text;
}

TEST(FormatTest, StandardFormats) {
  EXPECT_EQ(Format("{0:D3}", 7), "007");
  // The precision counts digits only, so the minus sign comes on top of the three.
  EXPECT_EQ(Format("{0:D3}", -7), "-007");
  EXPECT_EQ(Format("{0:x2}", 255), "ff");
  EXPECT_EQ(Format("{0:x2}", uint8_t{10}), "0a");
  EXPECT_EQ(Format("{0:X}", -1), "FFFFFFFF");  // a 32-bit value stays 32 bits wide
  EXPECT_EQ(Format("{0:X}", int64_t{-1}), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(Format("{0:F1}", 2.25), "2.3");
  EXPECT_EQ(Format("{0:F}", 2), "2.00");
  EXPECT_EQ(Format("{0:N0}", 1234567), "1,234,567");
  EXPECT_EQ(Format("{0:N1}", -1234.56f), "-1,234.6");
  EXPECT_EQ(Format("{0:P0}", 0.5), "50 %");
}

TEST(FormatTest, GroupedFormat) {
  struct Case {
    int64_t value;
    const char* text;
  };
  // The minimum has no positive counterpart in int64_t, so grouping cannot simply negate the value
  // first.
  const Case cases[] = {
      {99999, "99,999"},
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {-1234567, "-1,234,567"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatGrouped(c.value), c.text);
}

TEST(FormatTest, MalformedItemsAreLoggedAndLeftAsWritten) {
  Log::SetStderrEnabled(false);
  LogCapture log;
  EXPECT_EQ(Format("a {0", 1), "a {0");
  // An index without an argument stays as written, while the valid item after it is still filled
  // in.
  EXPECT_EQ(Format("{2} and {0}", 1), "{2} and 1");
  EXPECT_EQ(Format("{x}{0,}{0;y}", 1), "{x}{0,}{0;y}");
  EXPECT_EQ(Format("{0:Q}", 3), "3");  // unknown standard format: the plain text
  EXPECT_EQ(Format("lone } brace", 1), "lone } brace");
  // Five calls above are malformed, hence at least five warnings; the one with three bad items may
  // log more.
  EXPECT_GE(log.Count(LogLevel::Warning), 5);
  Log::SetStderrEnabled(true);
}
