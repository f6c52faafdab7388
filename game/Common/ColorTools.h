#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/json/DataReader.h"

/// Colours from bytes, from a packed 0xRRGGBBAA value and from hexadecimal text.
class ColorTools {
 public:
  /// "#RRGGBBAA", "#RRGGBB" or "#RGB" (the "#" is optional; RGB forms are opaque). Any other
  /// length gives opaque white. Digits that are not hexadecimal throw std::invalid_argument.
  static engine::Color GetColorFromHex(std::string_view hexString);
  static engine::Color GetColorFromHex(uint32_t hexValue);
  static engine::Color GetColorFromRGBA(uint32_t r, uint32_t g, uint32_t b, uint32_t a);
  static engine::Color GetColorFromRGB(uint32_t r, uint32_t g, uint32_t b);

  /// The colour text of designer data (GetColorFromHex) as one member read by `reader`: text
  /// that is not hexadecimal is logged as a bad field and keeps `out`.
  static bool ReadColor(engine::json::DataReader& reader, const char* name, engine::Color& out);
  /// The same for a value already in hand (an entry of a list), logged as `name`.
  static bool ReadColorValue(const engine::json::DataReader& reader, const engine::Json& value, const std::string& name,
                             engine::Color& out);
};
