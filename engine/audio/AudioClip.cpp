/*
 * Computes clip length and makes pitch-shifted copies by reading the samples at a different step.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

namespace engine {

float AudioClip::length() const {
  return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
}

size_t AudioClip::ResampledCount(size_t n, float pitch) {
  // Written as a negated comparison so that a NaN pitch is refused too.
  if (!(pitch > 0.0f) || n == 0) return 0;
  return static_cast<size_t>(std::floor(static_cast<double>(n) / static_cast<double>(pitch)));
}

AudioClip AudioClip::Resampled(float pitch) const {
  AudioClip out;
  out.name = name;
  out.sampleRate = sampleRate;
  size_t n = ResampledCount(samples.size(), pitch);
  out.samples.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // At pitch 1.5, output sample 3 reads position 4.5, halfway between samples 4 and 5.
    double pos = static_cast<double>(i) * pitch;
    size_t k = static_cast<size_t>(pos);
    double frac = pos - static_cast<double>(k);
    float a = k < samples.size() ? samples[k] : 0.0f;
    // The last sample has no successor, so it is held.
    float b = k + 1 < samples.size() ? samples[k + 1] : a;
    out.samples[i] = static_cast<float>(a + (b - a) * frac);
  }
  return out;
}

}  // namespace engine
