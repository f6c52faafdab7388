/*
 * Maps a tween's progress to an eased fraction, and converts eases to and from indices and names.
 * EvaluateEase settles both ends of the range itself, so the formulas in its switch only see
 * progress strictly between 0 and 1. The in-out eases are mostly built by InOut from an ease-in
 * function. EaseName and ParseEase share one name table, indexed by the enum's value.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;             // ~10 % overshoot
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot on each half
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;  // the period stretched over the two halves
// 1 / max of sin(4 pi t) (1 - t)^2 on [0, 1]: makes the punch's first peak exactly 1.
constexpr float kPunchScale = 1.2851447592f;

// Four parabolas of equal curvature that meet at 1. As n = d * d, the first reaches 1 at t = 1 /
// d; the later ones dip to 0.75, 0.9375 and 0.984375 and climb back to 1.
float BounceOut(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float ElasticIn(float t, float period) {
  // A quarter period of shift puts the sine at -1 when u = 0, so the curve ends at 1.
  float s = period / 4.0f;
  float u = t - 1.0f;
  return -std::pow(2.0f, 10.0f * u) * std::sin((u - s) * 2.0f * kPi / period);
}

// The same shift starts the sine at -1, so the value is 0 at t = 0; the swings around 1 then
// shrink as t grows.
float ElasticOut(float t, float period) {
  float s = period / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}

// The second half is the first turned about the centre. The halves join at 0.5 because in(1) is 1.
// With a square, t = 0.75 gives 1 - 0.25 * 0.5 = 0.875.
float InOut(float t, float (*in)(float)) {
  return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float PowIn(float t, int power) {
  float r = 1.0f;
  for (int i = 0; i < power; ++i) r *= t;
  return r;
}

// The order has to match the values of Ease, since both lookups convert directly between position
// and enum.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",       "SineIn",     "SineOut",   "SineInOut", "QuadIn",     "QuadOut",   "QuadInOut", "CubicIn",
    "CubicOut",     "CubicInOut", "QuartIn",   "QuartOut",  "QuartInOut", "QuintIn",   "QuintOut",  "QuintInOut",
    "ExpoIn",       "ExpoOut",    "ExpoInOut", "CircIn",    "CircOut",    "CircInOut", "ElasticIn", "ElasticOut",
    "ElasticInOut", "Punch",      "BackIn",    "BackOut",   "BackInOut",  "BounceIn",  "BounceOut", "BounceInOut",
};

}  // namespace

float EvaluateEase(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  // Exact ends matter because some formulas miss them: ExpoIn would give 2^-10, about 0.001, at t
  // = 0. Punch goes out and back, so it finishes at 0.
  if (t >= 1.0f) return ease == Ease::Punch ? 0.0f : 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::SineIn:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::SineOut:
      return std::sin(t * kPi / 2.0f);
    case Ease::SineInOut:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::QuadIn:
      return PowIn(t, 2);
    case Ease::QuadOut:
      return 1.0f - PowIn(1.0f - t, 2);
    case Ease::QuadInOut:
      return InOut(t, [](float x) { return PowIn(x, 2); });
    case Ease::CubicIn:
      return PowIn(t, 3);
    case Ease::CubicOut:
      return 1.0f - PowIn(1.0f - t, 3);
    case Ease::CubicInOut:
      return InOut(t, [](float x) { return PowIn(x, 3); });
    case Ease::QuartIn:
      return PowIn(t, 4);
    case Ease::QuartOut:
      return 1.0f - PowIn(1.0f - t, 4);
    case Ease::QuartInOut:
      return InOut(t, [](float x) { return PowIn(x, 4); });
    case Ease::QuintIn:
      return PowIn(t, 5);
    case Ease::QuintOut:
      return 1.0f - PowIn(1.0f - t, 5);
    case Ease::QuintInOut:
      return InOut(t, [](float x) { return PowIn(x, 5); });
    case Ease::ExpoIn:
      return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::ExpoOut:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::ExpoInOut:
      return InOut(t, [](float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (x - 1.0f)); });
    case Ease::CircIn:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::CircOut:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::CircInOut:
      return InOut(t, [](float x) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - x * x)); });
    case Ease::ElasticIn:
      return ElasticIn(t, kElasticPeriod);
    case Ease::ElasticOut:
      return ElasticOut(t, kElasticPeriod);
    case Ease::ElasticInOut:
      // ElasticOut runs from 0 to 1 and is squeezed into 0.5 to 1 here, so both halves meet at 0.5
      // whatever the period.
      return t < 0.5f ? ElasticIn(t * 2.0f, kElasticInOutPeriod) * 0.5f
                      : (ElasticOut(t * 2.0f - 1.0f, kElasticInOutPeriod) - 1.0f) * 0.5f + 1.0f;
    case Ease::Punch:
      // Two full sine cycles under a fading factor: the value crosses zero at t = 0.25, 0.5 and
      // 0.75, and each swing is smaller than the one before.
      return kPunchScale * std::sin(4.0f * kPi * t) * (1.0f - t) * (1.0f - t);
    case Ease::BackIn:
      // Negative until t = kBack / (kBack + 1), about 0.63, which is the pull back before the
      // move.
      return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::BackOut: {
      float u = t - 1.0f;
      // BackIn mirrored: u runs from -1 to 0, and the result is above 1 once t passes about 0.37.
      return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
    }
    case Ease::BackInOut:
      return InOut(t, [](float x) { return x * x * ((kBackInOut + 1.0f) * x - kBackInOut); });
    case Ease::BounceIn:
      return 1.0f - BounceOut(1.0f - t);
    case Ease::BounceOut:
      return BounceOut(t);
    case Ease::BounceInOut:
      return InOut(t, [](float x) { return 1.0f - BounceOut(1.0f - x); });
  }
  // Reached only by a value outside the enum, which then acts as Linear.
  return t;
}

Ease EaseFromIndex(int index) {
  if (index < 0 || index >= kEaseCount) return Ease::Linear;
  return static_cast<Ease>(index);
}

std::string_view EaseName(Ease ease) {
  int i = static_cast<int>(ease);
  return (i >= 0 && i < kEaseCount) ? kNames[static_cast<size_t>(i)] : std::string_view("Linear");
}

// The match is exact, including case. An unknown name gives nullopt rather than Linear, so the
// caller can tell it from a real "Linear".
std::optional<Ease> ParseEase(std::string_view name) {
  for (int i = 0; i < kEaseCount; ++i)
    if (kNames[static_cast<size_t>(i)] == name) return static_cast<Ease>(i);
  return std::nullopt;
}

}  // namespace engine
