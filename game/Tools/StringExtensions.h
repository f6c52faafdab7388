#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/Font.h"

/// Display forms of numbers and text measures.
class StringExtensions {
 public:
  static constexpr int64_t LongKilo = 1000;
  static constexpr int64_t LongMillion = 1000000;
  static constexpr int64_t LongBillion = 1000000000;
  static constexpr int64_t LongTrillion = 1000000000000;
  static constexpr int64_t LongQuadrillion = 1000000000000000;
  static constexpr int64_t LongQuintillion = 1000000000000000000;

  /// Short form of a count: the plain number up to 1000 (and every value below), then two
  /// decimals with "k", "m" or "b" ("1.00k" for 1001, "1.00m" for 1000001). Rounds exactly, the
  /// half going away from zero. Above 10^12 the letters repeat with divisors 10^12, 10^15, 10^18.
  static std::string ToBriefNumber(int64_t value);
  static std::string ToBriefNumber(int32_t value);

  /// Width in pixels of `message` in `font`: the sum of its characters' advances (no kerning,
  /// as the text is drawn). An empty text is 0 wide.
  static int CalculateTextLength(std::string_view message, engine::Font& font, int fontSize,
                                 engine::FontStyle fontStyle = engine::FontStyle::Normal);
};
