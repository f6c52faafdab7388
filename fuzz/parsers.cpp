// The number and colour parsers and printers: colour text reads back to the colour it was
// printed from, a printed designer number parses back to itself, and the brief count form is
// the plain number up to 1000.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "Common/ColorTools.h"
#include "Tools/StringExtensions.h"
#include "engine/json/DataReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);

  try {
    const engine::Color c = ColorTools::GetColorFromHex(text);
    char hex[10];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", c.R8(), c.G8(), c.B8(), c.A8());
    if (!(ColorTools::GetColorFromHex(hex) == c)) std::abort();
  } catch (const std::invalid_argument&) {
    // digits that are not hexadecimal: the documented failure
  }

  if (size >= 8) {
    int64_t count = 0;
    std::memcpy(&count, bytes, sizeof count);
    const std::string brief = StringExtensions::ToBriefNumber(count);
    if (brief.empty()) std::abort();
    if (count >= 0 && count <= 1000 && brief != std::to_string(count)) std::abort();
    StringExtensions::ToBriefNumber(static_cast<int32_t>(count));

    double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    if (std::isfinite(value)) {
      const std::string printed = engine::json::DataReader::NumberText(value);
      double back = 0;
      auto [end, ec] = std::from_chars(printed.data(), printed.data() + printed.size(), back);
      if (ec != std::errc() || end != printed.data() + printed.size() || back != value) std::abort();
    }
  }
  return 0;
}
