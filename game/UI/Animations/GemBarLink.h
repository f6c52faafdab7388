#pragma once
#include <functional>

/// How the panels slide the wallet counter in and out: the counter installs these two calls
/// while it exists; with none installed the panels simply skip the counter.
struct GemBarLink {
  /// Slide in after `delay` seconds.
  static inline std::function<void(float)> in;
  /// Slide out after `delay` seconds.
  static inline std::function<void(float)> out;

  static void In(float delay) {
    if (in) in(delay);
  }
  static void Out(float delay) {
    if (out) out(delay);
  }
};
