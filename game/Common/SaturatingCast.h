#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

/// Float-to-integer truncations (towards zero) and 64-bit sums that clamp at the type's limits
/// instead of overflowing. Extreme tuning or a damaged save must never turn one of the game's
/// "(int)" conversions into undefined behaviour. NaN becomes 0.
struct SaturatingCast {
  static int ToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0) return std::numeric_limits<int>::max();
    if (v <= -2147483649.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
  }

  static int64_t ToLong(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (v < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
  }

  /// A 64-bit value narrowed to int, clamped.
  static int Narrow(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
  }

  /// A counter raised by one that stays at its type's maximum instead of overflowing.
  template <typename Int>
  static void Increment(Int& counter) {
    if (counter < std::numeric_limits<Int>::max()) ++counter;
  }

  static int64_t Add(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_add_overflow(a, b, &r))
      return a < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return r;
  }

  static int64_t Sub(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_sub_overflow(a, b, &r))
      return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return r;
  }

  static int64_t Mul(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_mul_overflow(a, b, &r))
      return ((a < 0) != (b < 0)) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return r;
  }
};
