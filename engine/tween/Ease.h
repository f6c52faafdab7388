#pragma once
#include <optional>
#include <string_view>

namespace engine {

/// The eases of the tween library, numbered from 0 in this order (designer data stores the number).
enum class Ease : int {
  Linear = 0,
  SineIn,
  SineOut,
  SineInOut,
  QuadIn,
  QuadOut,
  QuadInOut,
  CubicIn,
  CubicOut,
  CubicInOut,
  QuartIn,
  QuartOut,
  QuartInOut,
  QuintIn,
  QuintOut,
  QuintInOut,
  ExpoIn,
  ExpoOut,
  ExpoInOut,
  CircIn,
  CircOut,
  CircInOut,
  ElasticIn,
  ElasticOut,
  ElasticInOut,
  Punch,
  BackIn,
  BackOut,
  BackInOut,
  BounceIn,
  BounceOut,
  BounceInOut,
};

inline constexpr int kEaseCount = 32;

/// Eased progress for t in [0, 1]: 0 at t = 0 and 1 at t = 1 (Elastic and Back overshoot between).
/// Punch is the exception: a kick towards the end value that decays back to the start, so it is 0
/// at both ends: sin(4 pi t) * (1 - t)^2, scaled so its first peak (t ~ 0.111) is exactly 1; the
/// following swings are about -0.50, +0.18 and -0.02. t outside [0, 1] is clamped.
float EvaluateEase(Ease ease, float t);

/// The ease with this number; Linear for a number outside 0..31.
Ease EaseFromIndex(int index);
/// "Linear", "SineIn", ... as listed above.
std::string_view EaseName(Ease ease);
/// The ease with this name (exact, case-sensitive), or none.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
