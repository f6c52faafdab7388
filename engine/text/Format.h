#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

/// An exact decimal number: units / 10^scale (1005 with scale 3 is 1.005), so a division by a
/// power of ten can be shown without any floating-point error.
struct Decimal {
  int64_t units = 0;
  int scale = 0;
};

/// One value for Format: an integer, a float, a double, a Decimal or a string.
class FormatArg {
 public:
  enum class Kind { Signed, Unsigned, Float, Double, Decimal, String };

  template <typename T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> && std::is_signed_v<T>)
      FormatArg(T v)
      : kind_(Kind::Signed), i_(static_cast<int64_t>(v)), bits_(sizeof(T) * 8) {}
  template <typename T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> && std::is_unsigned_v<T>)
      FormatArg(T v)
      : kind_(Kind::Unsigned), u_(static_cast<uint64_t>(v)), bits_(sizeof(T) * 8) {}
  FormatArg(bool v) : kind_(Kind::String), s_(v ? "True" : "False") {}
  FormatArg(char c) : kind_(Kind::String), s_(1, c) {}
  FormatArg(float v) : kind_(Kind::Float), d_(v) {}
  FormatArg(double v) : kind_(Kind::Double), d_(v) {}
  FormatArg(Decimal v) : kind_(Kind::Decimal), dec_(v) {}
  FormatArg(std::string_view v) : kind_(Kind::String), s_(v) {}
  FormatArg(const std::string& v) : kind_(Kind::String), s_(v) {}
  FormatArg(const char* v) : kind_(Kind::String), s_(v ? v : "") {}

  Kind kind() const { return kind_; }
  /// The value with a format string such as "0.00", "#,##0", "D3", "X2", "F1", "N0"; an empty
  /// format gives the plain invariant text (shortest round-trip digits for floats).
  std::string ToString(std::string_view format = {}) const;

 private:
  Kind kind_;
  int64_t i_ = 0;
  uint64_t u_ = 0;
  double d_ = 0;
  Decimal dec_{};
  std::string s_;
  int bits_ = 64;
};

/// Composite formatting with the invariant culture (point as decimal separator, comma as group
/// separator): "{0}" is replaced by the first argument, "{1:0.00}" by the second with a format,
/// "{0,6}" right-aligns in 6 characters (",-6" left-aligns); "{{" and "}}" are literal braces.
/// A malformed item or a missing argument is logged and left in the text as written.
std::string FormatList(std::string_view pattern, std::initializer_list<FormatArg> args);

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return FormatList(pattern, {FormatArg(args)...});
}

/// "#,##0": 99999 gives "99,999", -1234567 gives "-1,234,567".
std::string FormatGrouped(int64_t value);

/// Invariant text of a float or double as the game's engine writes it: the shortest digits that
/// read back to the same value, scientific ("1E+07", "1E-05") for very large or small values.
std::string ToInvariantString(float value);
std::string ToInvariantString(double value);

}  // namespace engine
