#pragma once
#include <utility>
#include <vector>

namespace engine {

/// One point of a designer curve: the value at a time, with the slopes on either side.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

/// A designer-made curve (keyframes) used as a tween's ease: the tween feeds it the progress
/// 0..1 and uses the result as the eased fraction. Between keys it interpolates linearly or with
/// cubic Hermite segments using the keys' tangents; before the first and after the last key it
/// holds the end values. An empty curve is the identity (a linear ease).
class AnimationCurve {
 public:
  enum class Interpolation { Linear, Hermite };

  AnimationCurve() = default;
  /// Keys are sorted by time; keys with the same time keep the last one.
  explicit AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation = Interpolation::Hermite);

  /// A curve through (time, value) points with smooth tangents (the slope between the neighbours;
  /// flat at both ends), the usual shape of a hand-drawn ease.
  static AnimationCurve Smooth(const std::vector<std::pair<float, float>>& points);
  /// Straight segments through (time, value) points.
  static AnimationCurve Polyline(const std::vector<std::pair<float, float>>& points);

  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  Interpolation interpolation() const { return interpolation_; }

 private:
  std::vector<Keyframe> keys_;
  Interpolation interpolation_ = Interpolation::Hermite;
};

}  // namespace engine
