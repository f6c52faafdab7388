/*
 * Checks how ColorTools turns hex text, a packed integer and separate bytes into colours with
 * float channels from 0 to 1. Text of an unaccepted length quietly gives opaque white, while text
 * of an accepted length with a bad digit throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Common/ColorTools.h"

namespace {

// The tolerance is far below one byte step (1/255, about 0.0039), so a channel that is off by one
// still fails.
void ExpectColor(const engine::Color& c, float r, float g, float b, float a, const std::string& what) {
  EXPECT_NEAR(c.r, r, 1e-4) << what;
  EXPECT_NEAR(c.g, g, 1e-4) << what;
  EXPECT_NEAR(c.b, b, 1e-4) << what;
  EXPECT_NEAR(c.a, a, 1e-4) << what;
}

TEST(ColorToolsTest, StringsOfEachLength) {
  struct Case {
    const char* text;
    float r, g, b, a;
  } cases[] = {
      {"#FF3434", 1, 52 / 255.f, 52 / 255.f, 1},
      {"FF3434", 1, 52 / 255.f, 52 / 255.f, 1},
      {"#ff3434", 1, 52 / 255.f, 52 / 255.f, 1},
      {"#00FF0080", 0, 1, 0, 128 / 255.f},
      {"aabbccdd", 0xAA / 255.f, 0xBB / 255.f, 0xCC / 255.f, 0xDD / 255.f},
      {"F00", 1, 0, 0, 1},
      {"#abc", 0xAA / 255.f, 0xBB / 255.f, 0xCC / 255.f, 1},
      {" FFFFFF ", 0, 1, 1, 1},  // eight characters: white space around the digits is allowed
      // Wrong lengths give opaque white without parsing.
      {"", 1, 1, 1, 1},
      {"#", 1, 1, 1, 1},
      {"#12345", 1, 1, 1, 1},
      {"1234567", 1, 1, 1, 1},
      {"#123456789", 1, 1, 1, 1},
      {"zz", 1, 1, 1, 1},
  };
  // The row " FFFFFF " expects the colour of 00FFFFFF: red 0, the other channels full.
  for (const Case& c : cases) ExpectColor(ColorTools::GetColorFromHex(c.text), c.r, c.g, c.b, c.a, c.text);
  EXPECT_EQ(ColorTools::GetColorFromHex("abc"), ColorTools::GetColorFromHex("#AABBCCFF"));
}

TEST(ColorToolsTest, BadDigitsFailInsteadOfParsingPartly) {
  // Without the leading # these have six or eight characters, so they get past the length check
  // and must fail on their digits.
  for (const char* text : {"#GG0000", "0x1234", "0x123456", "12 456", "#-12345", "+1234567", "#FF00FG", "12345 78"})
    EXPECT_THROW(ColorTools::GetColorFromHex(text), std::invalid_argument) << text;
}

TEST(ColorToolsTest, FromBytesAndPackedValue) {
  // Alpha is the top byte: FF, then red 33, green 66, blue 99.
  ExpectColor(ColorTools::GetColorFromHex(0xFF336699u), 1, 0x33 / 255.f, 0x66 / 255.f, 0x99 / 255.f, "packed");
  ExpectColor(ColorTools::GetColorFromRGB(255, 0, 51), 1, 0, 0.2f, 1, "rgb");
  ExpectColor(ColorTools::GetColorFromRGBA(0, 255, 0, 0), 0, 1, 0, 0, "rgba");
}

}  // namespace
