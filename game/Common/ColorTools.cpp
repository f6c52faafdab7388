/*
 * Converts hexadecimal colour texts and packed numbers to engine colours with channels from 0 to
 * 1. Texts are expanded to eight digits, parsed to a 32-bit number and split into bytes in the
 * order red, green, blue, alpha. GetColorFromHex is lenient about length but throws on bad digits;
 * ReadColor and ReadColorValue go through ParseColorValue, which turns both cases into an ordinary
 * failure.
 */
#include "Common/ColorTools.h"

#include <cctype>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The whole text must be hex digits (white space around them allowed): no sign, no "0x", no
// partial parse that silently stops at the first bad character.
uint32_t ParseHex32(const std::string& digits) {
  size_t begin = 0, end = digits.size();
  while (begin < end && IsWhite(digits[begin])) ++begin;
  while (end > begin && IsWhite(digits[end - 1])) --end;
  // Eight digits fill the 32 bits exactly, so a ninth would push the first one out. A text of
  // nothing but white space is refused too.
  if (begin == end || end - begin > 8) throw std::invalid_argument("not a hexadecimal colour: \"" + digits + "\"");
  uint32_t value = 0;
  for (size_t i = begin; i < end; ++i) {
    int d = HexDigit(digits[i]);
    if (d < 0) throw std::invalid_argument("not a hexadecimal colour: \"" + digits + "\"");
    // Each digit takes four bits: "1A" gives 1, then 1 * 16 + 10 = 26.
    value = (value << 4) | static_cast<uint32_t>(d);
  }
  return value;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, which a plain char can hold.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

engine::Color ColorTools::GetColorFromHex(std::string_view hexString) {
  if (!hexString.empty() && hexString.front() == '#') hexString.remove_prefix(1);
  std::string digits;
  switch (hexString.size()) {
    case 8:
      digits = std::string(hexString);
      break;
    case 6:
      // Without an alpha pair the colour is opaque.
      digits = Upper(hexString) + "FF";
      break;
    case 3: {
      std::string u = Upper(hexString);
      // Each digit is doubled, so "F80" becomes "FF8800FF".
      digits = {u[0], u[0], u[1], u[1], u[2], u[2], 'F', 'F'};
      break;
    }
    default:
      // Another length gives white without an exception, unlike a bad digit in a text of an
      // accepted length.
      return engine::Color::White();
  }
  return GetColorFromHex(ParseHex32(digits));
}

engine::Color ColorTools::GetColorFromHex(uint32_t hexValue) {
  return GetColorFromRGBA((hexValue >> 24) & 0xFF, (hexValue >> 16) & 0xFF, (hexValue >> 8) & 0xFF, hexValue & 0xFF);
}

engine::Color ColorTools::GetColorFromRGBA(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          static_cast<float>(a) / 255.0f};
}

engine::Color ColorTools::GetColorFromRGB(uint32_t r, uint32_t g, uint32_t b) { return GetColorFromRGBA(r, g, b, 255); }

namespace {

// Designer data is held to the written forms: a text of another length is a typo to report, not
// the white that GetColorFromHex makes of it.
std::optional<engine::Color> ParseColorValue(const engine::Json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  // Searching backwards from position 0 can match only at the very start, so this discounts one
  // leading '#' and no later one.
  const size_t digits = text.size() - (text.rfind('#', 0) == 0 ? 1 : 0);
  if (digits != 3 && digits != 6 && digits != 8) return std::nullopt;
  try {
    return ColorTools::GetColorFromHex(value.get<std::string>());
  } catch (const std::invalid_argument&) {
    // The exception stops here, so a bad digit reaches the reader as a failed value like a wrong
    // length does.
    return std::nullopt;
  }
}

}  // namespace

bool ColorTools::ReadColor(engine::json::DataReader& reader, const char* name, engine::Color& out) {
  return reader.Parsed(name, out, ParseColorValue, "a colour text like \"#RRGGBB\"");
}

bool ColorTools::ReadColorValue(const engine::json::DataReader& reader, const engine::Json& value,
                                const std::string& name, engine::Color& out) {
  std::optional<engine::Color> color = ParseColorValue(value);
  if (!color) return reader.Fail(name, "is not a colour text like \"#RRGGBB\"");
  // Written only on success, so on failure the caller keeps the colour it passed in.
  out = *color;
  return true;
}
