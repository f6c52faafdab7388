/*
 * Builds curves from keyframes and samples them at a given time. Both factories go through the
 * constructor, which filters, sorts and merges the keys. Evaluate relies on that: its search needs
 * ascending times, and its division needs neighbours with different times.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation)
    : interpolation_(interpolation) {
  // Drop keys that are not numbers: a damaged curve must not poison every value it gives.
  keys.erase(std::remove_if(keys.begin(), keys.end(),
                            [](const Keyframe& k) { return !std::isfinite(k.time) || !std::isfinite(k.value); }),
             keys.end());
  // The sort must be stable: keys with equal times stay in the order given, so the loop below lets
  // the last one win.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  for (const Keyframe& k : keys) {
    if (!keys_.empty() && keys_.back().time == k.time) {
      keys_.back() = k;
    } else {
      keys_.push_back(k);
    }
  }
  // A bad tangent only flattens that side of the key; the key itself stays.
  for (Keyframe& k : keys_) {
    if (!std::isfinite(k.inTangent)) k.inTangent = 0.0f;
    if (!std::isfinite(k.outTangent)) k.outTangent = 0.0f;
  }
}

AnimationCurve AnimationCurve::Smooth(const std::vector<std::pair<float, float>>& points) {
  std::vector<Keyframe> keys;
  for (auto [t, v] : points) keys.push_back({t, v, 0.0f, 0.0f});
  AnimationCurve curve(std::move(keys), Interpolation::Hermite);
  auto& k = curve.keys_;
  // Slopes are set after construction, when the neighbours are sorted and distinct. For (0, 0),
  // (0.5, 0.8), (1, 1) the middle slope is (1 - 0) / (1 - 0) = 1.
  for (size_t i = 1; i + 1 < k.size(); ++i) {
    float slope = (k[i + 1].value - k[i - 1].value) / (k[i + 1].time - k[i - 1].time);
    k[i].inTangent = k[i].outTangent = slope;
  }
  return curve;
}

AnimationCurve AnimationCurve::Polyline(const std::vector<std::pair<float, float>>& points) {
  std::vector<Keyframe> keys;
  for (auto [t, v] : points) keys.push_back({t, v, 0.0f, 0.0f});
  return AnimationCurve(std::move(keys), Interpolation::Linear);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return time;
  // NaN has to be caught here: it would pass both end checks and make upper_bound return the end
  // iterator.
  if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Time now lies strictly between the first and last key, so both next and the key before it
  // exist.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float span = b.time - a.time;
  float u = (time - a.time) / span;
  if (interpolation_ == Interpolation::Linear) return a.value + (b.value - a.value) * u;
  float u2 = u * u;
  float u3 = u2 * u;
  float h00 = 2 * u3 - 3 * u2 + 1;
  float h10 = u3 - 2 * u2 + u;
  float h01 = -2 * u3 + 3 * u2;
  float h11 = u3 - u2;
  // Tangents are slopes per unit of time, so span scales them to u. At u = 0.5 the four weights
  // are 0.5, 0.125, 0.5 and -0.125.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
