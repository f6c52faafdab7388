/*
 * Turns numbers into text that does not depend on the locale, and fills numbered placeholders in a
 * pattern. FormatList parses the items and calls FormatArg::ToString for each, which picks plain
 * text, a one-letter standard format or a custom picture. Apart from plain integers, hexadecimal
 * and floats without a format, values go through Digits, a decimal digit string with an exponent,
 * so rounding and scaling by 100 are exact digit operations. A bad pattern or format is logged and
 * still yields text.
 */
#include "engine/text/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A number as digits: value = 0.d1d2d3... x 10^exp, no leading zeros; empty digits is zero.
struct Digits {
  bool negative = false;
  std::string d;
  // For example, 1200 is "12" with exp 4, 123.45 is "12345" with exp 3, and 0.05 is "5" with exp
  // -1.
  int exp = 0;

  bool IsZero() const { return d.empty(); }

  void StripTrailingZeros() {
    while (!d.empty() && d.back() == '0') d.pop_back();
  }

  // Rounds to `decimals` places after the point, a half going away from zero.
  void RoundToDecimals(int decimals) {
    // The number of leading digits that survive. 2.345 to 2 places keeps 1 + 2 = 3 digits, and the
    // next one, 5, rounds "234" up to "235".
    long keep = static_cast<long>(exp) + decimals;
    // The first digit then lies beyond the place that decides the rounding, so the value is below
    // a half: 0.004 to 1 place gives -1 and becomes zero.
    if (keep < 0) {
      d.clear();
      return;
    }
    if (keep >= static_cast<long>(d.size())) return;
    bool up = d[static_cast<size_t>(keep)] >= '5';
    d.resize(static_cast<size_t>(keep));
    if (up) {
      size_t i = d.size();
      while (i > 0 && d[i - 1] == '9') {
        d[i - 1] = '0';
        --i;
      }
      // The carry ran off the front, or no digit was kept. 9.99 to 1 place turns "99" into "00"
      // and then "100" with exp 2, which is 10; 0.06 to 1 place becomes "1" with exp 0, which is
      // 0.1.
      if (i == 0) {
        d.insert(d.begin(), '1');
        ++exp;
      } else {
        ++d[i - 1];
      }
    }
    StripTrailingZeros();
  }

  std::string IntegerPart() const {
    // A value below 1 gives an empty string, and the callers decide whether a 0 is shown there.
    if (exp <= 0) return {};
    std::string s = d.substr(0, std::min(d.size(), static_cast<size_t>(exp)));
    // Puts back the trailing zeros that were stripped: "12" with exp 4 becomes "1200".
    s.append(static_cast<size_t>(exp) - s.size(), '0');
    return s;
  }

  std::string FractionPart(int count) const {
    std::string s;
    for (int i = 0; i < count; ++i) {
      // A negative index stands for a zero between the point and the first digit: 0.05 has exp -1,
      // so two places read '0' and then '5'. Past the last digit, zeros fill up the count.
      long index = static_cast<long>(exp) + i;
      s.push_back(index >= 0 && index < static_cast<long>(d.size()) ? d[static_cast<size_t>(index)] : '0');
    }
    return s;
  }
};

Digits FromUnsigned(uint64_t v, bool negative) {
  Digits out;
  out.negative = negative;
  if (v == 0) return out;
  out.d = std::to_string(v);
  out.exp = static_cast<int>(out.d.size());
  out.StripTrailingZeros();
  return out;
}

Digits FromSigned(int64_t v) {
  // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude does not
  // fit the signed type.
  uint64_t magnitude = v < 0 ? (~static_cast<uint64_t>(v) + 1) : static_cast<uint64_t>(v);
  return FromUnsigned(magnitude, v < 0);
}

Digits FromDecimal(Decimal v) {
  Digits out = FromSigned(v.units);
  // Units 12345 at scale 2 have five digits, so exp becomes 5 - 2 = 3 and the value reads 123.45.
  // Zero keeps exp 0.
  if (!out.IsZero()) out.exp -= v.scale;
  return out;
}

// `significant` digits of a finite floating value, rounded correctly from its exact value.
Digits FromFloating(double v, int significant) {
  Digits out;
  out.negative = std::signbit(v);
  v = std::fabs(v);
  if (v == 0.0) return out;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", significant - 1, v);
  const char* e = buf;
  while (*e && *e != 'e') {
    // Taking digits only skips the decimal separator, whatever character the C locale uses. 123.45
    // at 7 digits prints as 1.234500e+02, giving "1234500" and exp 3.
    if (*e >= '0' && *e <= '9') out.d.push_back(*e);
    ++e;
  }
  out.exp = (*e == 'e' ? std::atoi(e + 1) : 0) + 1;
  size_t first = out.d.find_first_not_of('0');
  if (first == std::string::npos) return Digits{out.negative, {}, 0};
  out.d.erase(0, first);
  out.StripTrailingZeros();
  return out;
}

std::string Group(const std::string& integer) {
  std::string out;
  size_t n = integer.size();
  for (size_t i = 0; i < n; ++i) {
    // A comma goes where the number of digits still to come is a multiple of three: 1234567 gets
    // one before the 2 and one before the 5.
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(integer[i]);
  }
  return out;
}

std::string Fixed(Digits v, int decimals, bool grouped) {
  v.RoundToDecimals(decimals);
  std::string integer = v.IntegerPart();
  if (integer.empty()) integer.push_back('0');
  std::string s;
  // Tested after rounding, so -0.004 at two places prints as 0.00 without a minus.
  if (v.negative && !v.IsZero()) s.push_back('-');
  s += grouped ? Group(integer) : integer;
  if (decimals > 0) {
    s.push_back('.');
    s += v.FractionPart(decimals);
  }
  return s;
}

// --- custom formats ("0.00", "#,##0", "0.#%", "#,##0;(#,##0);zero") ---

struct CustomSection {
  std::string prefix, suffix;
  int integerMin = 0;
  int fractionMin = 0, fractionMax = 0;
  int percent = 0;
  bool grouped = false;
  bool hasDigits = false;
};

// Cuts at semicolons outside quotes and escapes. Quotes and backslashes are copied through because
// ParseSection interprets them later. The result holds at least one section, even for an empty
// format.
std::vector<std::string> SplitSections(std::string_view format) {
  std::vector<std::string> sections(1);
  char quote = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (quote) {
      if (c == quote) quote = 0;
      sections.back().push_back(c);
    } else if (c == '\\' && i + 1 < format.size()) {
      sections.back().push_back(c);
      sections.back().push_back(format[++i]);
    } else if (c == '\'' || c == '"') {
      quote = c;
      sections.back().push_back(c);
    } else if (c == ';') {
      sections.emplace_back();
    } else {
      sections.back().push_back(c);
    }
  }
  return sections;
}

CustomSection ParseSection(std::string_view f) {
  CustomSection s;
  bool inFraction = false;
  bool seenZero = false;
  bool digitsDone = false;  // a literal after the first placeholder ends the prefix
  int integerPlaceholders = 0;
  int fractionPlaceholders = 0, lastFractionZero = 0;
  auto literal = [&](char c) {
    if (s.hasDigits) {
      digitsDone = true;
      s.suffix.push_back(c);
    } else {
      s.prefix.push_back(c);
    }
  };
  for (size_t i = 0; i < f.size(); ++i) {
    char c = f[i];
    switch (c) {
      case '0':
      case '#':
        s.hasDigits = true;
        if (inFraction) {
          ++fractionPlaceholders;
          // Remembers the position of the last 0, since digits up to there must be shown: "0.0#0#"
          // allows four decimals and requires three.
          if (c == '0') lastFractionZero = fractionPlaceholders;
        } else {
          if (c == '0') seenZero = true;
          // After the first 0, a # also counts as a required digit: "#,##0" requires one and "#0#"
          // two.
          if (seenZero) ++s.integerMin;
          ++integerPlaceholders;
        }
        break;
      case '.':
        if (!inFraction && !digitsDone) {
          inFraction = true;
          s.hasDigits = true;
        } else {
          literal(c);
        }
        break;
      case ',':
        // Grouping is switched on only by a comma between two integer placeholders; a comma
        // elsewhere has no effect and is not printed.
        if (!inFraction && integerPlaceholders > 0 && i + 1 < f.size() && (f[i + 1] == '0' || f[i + 1] == '#'))
          s.grouped = true;
        break;
      case '%':
        ++s.percent;
        literal(c);
        break;
      case '\\':
        if (i + 1 < f.size()) literal(f[++i]);
        break;
      case '\'':
      case '"': {
        size_t end = f.find(c, i + 1);
        // A quote that is never closed takes the rest of the section as literal text.
        if (end == std::string_view::npos) end = f.size();
        for (size_t j = i + 1; j < end; ++j) literal(f[j]);
        i = end;
        break;
      }
      default:
        literal(c);
    }
  }
  s.fractionMax = fractionPlaceholders;
  s.fractionMin = lastFractionZero;
  return s;
}

std::string ApplySection(const CustomSection& s, Digits v, bool withSign) {
  if (!s.hasDigits) return s.prefix + s.suffix;
  // Each percent sign multiplies by 100 by moving the point: 0.125 with "0.#%" goes from exp 0 to
  // 2 and prints 12.5%.
  v.exp += 2 * s.percent;
  // Without this, a zero shifted by a percent sign would have exp 2 and IntegerPart would pad it
  // to "00".
  if (v.IsZero()) v.exp = 0;
  v.RoundToDecimals(s.fractionMax);
  std::string integer = v.IntegerPart();
  // Padding comes before grouping so that the added zeros are grouped too: 7 with "0,000" becomes
  // "0007" and then "0,007".
  if (static_cast<int>(integer.size()) < s.integerMin)
    integer.insert(0, static_cast<size_t>(s.integerMin - static_cast<int>(integer.size())), '0');
  if (s.grouped) integer = Group(integer);
  std::string fraction = v.FractionPart(s.fractionMax);
  // Drops optional zeros only: 1.5 with "0.0#" starts as "50" and stops at "5", the one required
  // decimal.
  while (static_cast<int>(fraction.size()) > s.fractionMin && !fraction.empty() && fraction.back() == '0')
    fraction.pop_back();
  std::string out = (withSign && v.negative && !v.IsZero()) ? "-" : "";
  out += s.prefix + integer;
  if (!fraction.empty()) out += "." + fraction;
  return out + s.suffix;
}

std::string Custom(const Digits& v, std::string_view format) {
  std::vector<std::string> sections = SplitSections(format);
  CustomSection first = ParseSection(sections[0]);
  if (sections.size() == 1) return ApplySection(first, v, true);
  // With sections, the choice is made on the value as the first section rounds it.
  Digits rounded = v;
  rounded.exp += 2 * first.percent;
  rounded.RoundToDecimals(first.fractionMax);
  if (sections.size() >= 3 && rounded.IsZero() && !sections[2].empty())
    return ApplySection(ParseSection(sections[2]), v, false);
  if (v.negative && !rounded.IsZero()) {
    // An empty negative section falls back to the first one, which then has to show the minus
    // itself.
    if (sections[1].empty()) return ApplySection(first, v, true);
    Digits magnitude = v;
    // The section's own text marks the value as negative, so the sign is removed.
    magnitude.negative = false;
    return ApplySection(ParseSection(sections[1]), magnitude, false);
  }
  return ApplySection(first, v, true);
}

// --- shortest round-trip text of floats ---

template <typename F>
std::string Shortest(F value, int scientificFrom) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char buf[64];
  // Without a precision, to_chars writes the fewest digits that read back as the same value of
  // type F. 1234.5 gives 1.2345e+03, so k is 3 and the digits are "12345".
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string text(buf, res.ptr);
  size_t e = text.find('e');
  std::string mantissa = text.substr(0, e);
  int k = std::atoi(text.c_str() + e + 1);
  bool negative = mantissa[0] == '-';
  std::string digits;
  for (char c : mantissa)
    if (c >= '0' && c <= '9') digits.push_back(c);
  std::string out = negative ? "-" : "";
  // Exponents from -4 up to scientificFrom - 1 are written out. For a float, 1000000 stays plain
  // and 10000000 becomes 1E+07; 0.0001 stays plain and 0.00001 becomes 1E-05.
  if (k >= scientificFrom || k <= -5) {
    out.push_back(digits[0]);
    if (digits.size() > 1) {
      out.push_back('.');
      out.append(digits, 1, std::string::npos);
    }
    std::string ex = std::to_string(std::abs(k));
    if (ex.size() < 2) ex.insert(ex.begin(), '0');
    out.push_back('E');
    out.push_back(k < 0 ? '-' : '+');
    return out + ex;
  }
  Digits d{false, digits, k + 1};
  std::string integer = d.IntegerPart();
  out += integer.empty() ? "0" : integer;
  // Digits left after the point: 5 - 4 = 1 for 1234.5. It is zero or negative for a whole number,
  // where IntegerPart pads instead.
  int fraction = static_cast<int>(digits.size()) - (k + 1);
  if (fraction > 0) {
    out.push_back('.');
    out += d.FractionPart(fraction);
  }
  return out;
}

// A standard format: one letter and an optional precision of up to two digits.
bool IsStandard(std::string_view f, char& letter, int& precision) {
  if (f.empty() || f.size() > 3) return false;
  char c = f[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  precision = -1;
  if (f.size() > 1) {
    precision = 0;
    for (size_t i = 1; i < f.size(); ++i) {
      if (f[i] < '0' || f[i] > '9') return false;
      precision = precision * 10 + (f[i] - '0');
    }
  }
  letter = c;
  return true;
}

}  // namespace

// The second argument is the first power of ten written in scientific form, so it differs with the
// precision of the type.
std::string ToInvariantString(float value) { return Shortest(value, 7); }
std::string ToInvariantString(double value) { return Shortest(value, 15); }

std::string FormatArg::ToString(std::string_view format) const {
  if (kind_ == Kind::String) return s_;
  bool integral = kind_ == Kind::Signed || kind_ == Kind::Unsigned;
  bool floating = kind_ == Kind::Float || kind_ == Kind::Double;
  // Infinity and NaN have no digits to lay out, so they ignore the format.
  if (floating && !std::isfinite(d_)) return ToInvariantString(d_);
  auto digits = [&]() -> Digits {
    switch (kind_) {
      case Kind::Signed:
        return FromSigned(i_);
      case Kind::Unsigned:
        return FromUnsigned(u_, false);
      case Kind::Float:
        // Seven digits hide the noise of a float held as a double: 0.1f is 0.10000000149 there but
        // formats as 0.1.
        return FromFloating(d_, 7);
      case Kind::Double:
        return FromFloating(d_, 15);
      case Kind::Decimal:
        return FromDecimal(dec_);
      case Kind::String:
        break;
    }
    return {};
  };
  auto plain = [&]() -> std::string {
    switch (kind_) {
      case Kind::Signed:
        return std::to_string(i_);
      case Kind::Unsigned:
        return std::to_string(u_);
      case Kind::Float:
        // Cast back so that the shortest text is sought among floats; as a double, the same value
        // would need many more digits.
        return ToInvariantString(static_cast<float>(d_));
      case Kind::Double:
        return ToInvariantString(d_);
      case Kind::Decimal: {
        Digits d = FromDecimal(dec_);
        // The scale decides the decimals, so trailing zeros stay: units 150 at scale 2 print as
        // 1.50.
        return Fixed(d, dec_.scale > 0 ? dec_.scale : 0, false);
      }
      case Kind::String:
        break;
    }
    return s_;
  };
  if (format.empty()) return plain();

  char letter = 0;
  int precision = -1;
  if (IsStandard(format, letter, precision)) {
    switch (letter) {
      case 'D':
      case 'd':
        if (integral) {
          Digits d = digits();
          std::string s = d.IsZero() ? "0" : d.IntegerPart();
          // The precision counts digits without the sign: -42 with D5 gives -00042.
          if (precision > static_cast<int>(s.size())) s.insert(0, static_cast<size_t>(precision) - s.size(), '0');
          return (d.negative && !d.IsZero() ? "-" : "") + s;
        }
        break;
      case 'X':
      case 'x':
        if (integral) {
          uint64_t bits = kind_ == Kind::Signed ? static_cast<uint64_t>(i_) : u_;
          // Cuts the sign extension down to the argument's own width, so -1 of 32 bits prints
          // FFFFFFFF. At 64 bits the shift would be undefined, hence the test.
          if (bits_ < 64) bits &= (uint64_t{1} << bits_) - 1;
          char buf[32];
          std::snprintf(buf, sizeof buf, letter == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(bits));
          std::string s = buf;
          if (precision > static_cast<int>(s.size())) s.insert(0, static_cast<size_t>(precision) - s.size(), '0');
          return s;
        }
        break;
      case 'F':
      case 'f':
        return Fixed(digits(), precision < 0 ? 2 : precision, false);
      case 'N':
      case 'n':
        return Fixed(digits(), precision < 0 ? 2 : precision, true);
      case 'P':
      case 'p': {
        Digits d = digits();
        // Adding 2 to the exponent multiplies by 100: 0.125 prints as 12.50 % with the default two
        // decimals.
        if (!d.IsZero()) d.exp += 2;
        return Fixed(d, precision < 0 ? 2 : precision, true) + " %";
      }
      case 'G':
      case 'g':
      case 'R':
      case 'r':
        if (precision <= 0) return plain();
        break;
      default:
        break;
    }
    // Reached by letters not handled above, by D or X on a value that is not an integer, and by G
    // or R with a precision above zero.
    Log::Warning("Format: unsupported format \"" + std::string(format) + "\"; plain text used");
    return plain();
  }
  return Custom(digits(), format);
}

std::string FormatList(std::string_view pattern, std::initializer_list<FormatArg> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  const FormatArg* argv = args.begin();
  size_t argc = args.size();
  size_t i = 0;
  while (i < pattern.size()) {
    char c = pattern[i];
    if (c == '}') {
      // A doubled brace and a lone closing one both come out as a single brace.
      if (i + 1 < pattern.size() && pattern[i + 1] == '}') ++i;
      out.push_back('}');
      ++i;
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    size_t close = pattern.find('}', i);
    std::string_view item = close == std::string_view::npos ? pattern.substr(i) : pattern.substr(i, close - i + 1);
    auto bad = [&](const char* why) {
      Log::Warning(std::string("Format: ") + why + " in \"" + std::string(pattern) + "\"");
      // A bad item is copied to the output as written and scanning goes on behind it; an unclosed
      // one takes the rest of the pattern.
      out.append(item);
      i += item.size();
    };
    if (close == std::string_view::npos) {
      bad("unclosed item");
      continue;
    }
    std::string_view body = pattern.substr(i + 1, close - i - 1);
    size_t p = 0;
    size_t index = 0;
    bool anyDigit = false;
    while (p < body.size() && body[p] >= '0' && body[p] <= '9') {
      index = index * 10 + static_cast<size_t>(body[p] - '0');
      anyDigit = true;
      // Stops before the index can overflow. The digit left unread then makes the item malformed.
      if (index > 1000000) break;
      ++p;
    }
    while (p < body.size() && body[p] == ' ') ++p;
    int alignment = 0;
    bool ok = anyDigit;
    if (ok && p < body.size() && body[p] == ',') {
      ++p;
      while (p < body.size() && body[p] == ' ') ++p;
      bool left = p < body.size() && body[p] == '-';
      if (left) ++p;
      bool alignDigit = false;
      while (p < body.size() && body[p] >= '0' && body[p] <= '9') {
        // Further digits are read but no longer counted, which keeps the padding below 100000.
        if (alignment < 10000) alignment = alignment * 10 + (body[p] - '0');
        alignDigit = true;
        ++p;
      }
      ok = alignDigit;
      if (left) alignment = -alignment;
      while (p < body.size() && body[p] == ' ') ++p;
    }
    std::string_view format;
    if (ok && p < body.size()) {
      if (body[p] == ':') {
        format = body.substr(p + 1);
      } else {
        ok = false;
      }
    }
    if (!ok) {
      bad("malformed item");
      continue;
    }
    if (index >= argc) {
      bad("missing argument");
      continue;
    }
    std::string text = argv[index].ToString(format);
    size_t width = static_cast<size_t>(std::abs(alignment));
    if (text.size() < width) {
      // A positive width aligns right and a negative one left: 42 in {0,5} gets three spaces
      // before it, in {0,-5} three after. Longer text is not cut.
      if (alignment > 0) {
        text.insert(0, width - text.size(), ' ');
      } else {
        text.append(width - text.size(), ' ');
      }
    }
    out += text;
    i = close + 1;
  }
  return out;
}

std::string FormatGrouped(int64_t value) { return FormatArg(value).ToString("#,##0"); }

}  // namespace engine
