#include "Tools/StringExtensions.h"

#include "engine/text/Utf8.h"

namespace {

// value / divisor with two decimals, rounded half away from zero, in integer arithmetic: a
// double would print 1005 as "1.00k" and lose digits near the top of the range.
std::string FormatScaled(int64_t value, int64_t divisor, const char* suffix) {
  const uint64_t v = static_cast<uint64_t>(value);  // only called for positive values
  const uint64_t d = static_cast<uint64_t>(divisor);
  uint64_t whole = v / d;
  uint64_t rest = v % d;
  // Two decimal digits by long division; rest < d <= 10^18, so rest * 10 never overflows.
  uint64_t hundredths = 0;
  for (int i = 0; i < 2; ++i) {
    rest *= 10;
    hundredths = hundredths * 10 + rest / d;
    rest %= d;
  }
  if (rest * 2 >= d) ++hundredths;  // the remainder is at least half a hundredth
  if (hundredths == 100) {
    hundredths = 0;
    ++whole;
  }
  std::string text = std::to_string(whole);
  text += '.';
  text += static_cast<char>('0' + hundredths / 10);
  text += static_cast<char>('0' + hundredths % 10);
  text += suffix;
  return text;
}

}  // namespace

std::string StringExtensions::ToBriefNumber(int64_t value) {
  if (value > LongQuintillion) return FormatScaled(value, LongQuintillion, "b");
  if (value > LongQuadrillion) return FormatScaled(value, LongQuadrillion, "m");
  if (value > LongTrillion) return FormatScaled(value, LongTrillion, "k");
  if (value > LongBillion) return FormatScaled(value, LongBillion, "b");
  if (value > LongMillion) return FormatScaled(value, LongMillion, "m");
  if (value > LongKilo) return FormatScaled(value, LongKilo, "k");
  return std::to_string(value);
}

std::string StringExtensions::ToBriefNumber(int32_t value) { return ToBriefNumber(static_cast<int64_t>(value)); }

int StringExtensions::CalculateTextLength(std::string_view message, engine::Font& font, int fontSize,
                                          engine::FontStyle fontStyle) {
  font.RequestCharactersInTexture(message, fontSize, fontStyle);
  int width = 0;
  engine::CharacterInfo info;
  for (char32_t c : engine::utf8::Decode(message)) {
    font.GetCharacterInfo(c, info, fontSize, fontStyle);
    width += info.advance;
  }
  return width;
}
