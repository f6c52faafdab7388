#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A sound in memory: mono float samples in [-1, 1] at `sampleRate`.
class AudioClip {
 public:
  static constexpr int kDefaultRate = 44100;

  AudioClip() = default;
  AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultRate)
      : name(std::move(name)), sampleRate(sampleRate), samples(std::move(samples)) {}

  std::string name;
  int sampleRate = kDefaultRate;
  std::vector<float> samples;

  /// Seconds.
  float length() const;
  /// The clip played `pitch` times faster (and higher): linear resampling, length / pitch.
  /// A pitch of zero or below gives an empty clip, as a stopped tape would.
  AudioClip Resampled(float pitch) const;
  /// Samples Resampled(pitch) would have.
  static size_t ResampledCount(size_t samples, float pitch);
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
