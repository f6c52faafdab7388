/*
 * Builds clips sample by sample at the default rate. Sweep is the core generator: it runs an
 * oscillator under an envelope, and Tone is a sweep between equal frequencies. Chord and Notes are
 * made from tones, while Noise filters random values under the same envelope. Mix, Concat and Gain
 * then combine or scale finished clips without changing their inputs.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {
namespace {
constexpr double kTwoPi = 6.283185307179586;

// Half a second gives 22050 samples; zero or negative time gives none.
size_t Count(float seconds) {
  return seconds > 0 ? static_cast<size_t>(std::lround(static_cast<double>(seconds) * AudioClip::kDefaultRate)) : 0;
}

float Oscillator(AudioSynth::Wave wave, double phase) {  // phase in cycles
  double f = phase - std::floor(phase);
  switch (wave) {
    case AudioSynth::Wave::Sine:
      return static_cast<float>(std::sin(kTwoPi * f));
    case AudioSynth::Wave::Square:
      return f < 0.5 ? 1.0f : -1.0f;
    case AudioSynth::Wave::Triangle:
      return static_cast<float>(f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f);
    case AudioSynth::Wave::Saw:
      return static_cast<float>(2.0 * f - 1.0);
  }
  return 0.0f;
}
}  // namespace

// With the default envelope and a length of 1 s, t = 0.03 is halfway through the decay, giving 1 -
// 0.3 * 0.5 = 0.85. The release multiplies whatever level was reached, so a sound too short to
// finish its attack or decay still fades to zero at its end.
float AudioSynth::EnvelopeAt(const Envelope& env, float t, float length) {
  if (t < 0 || t > length) return 0.0f;
  float level;
  if (env.attack > 0 && t < env.attack) {
    level = t / env.attack;
  } else if (env.decay > 0 && t < env.attack + env.decay) {
    level = 1.0f - (1.0f - env.sustain) * (t - env.attack) / env.decay;
  } else {
    level = env.sustain;
  }
  float untilEnd = length - t;
  if (env.release > 0 && untilEnd < env.release) level *= untilEnd / env.release;
  return std::clamp(level, 0.0f, 1.0f);
}

AudioClip AudioSynth::Tone(float frequency, float seconds, Wave wave, Envelope env, float amplitude) {
  return Sweep(frequency, frequency, seconds, wave, env, amplitude);
}

AudioClip AudioSynth::Sweep(float f0, float f1, float seconds, Wave wave, Envelope env, float amplitude) {
  const size_t n = Count(seconds);
  std::vector<float> s(n);
  const double rate = AudioClip::kDefaultRate;
  double phase = 0.0;
  // The glide divides by f0 and raises a ratio to a power, so both ends are kept at 1 Hz or more.
  f0 = std::max(f0, 1.0f);
  f1 = std::max(f1, 1.0f);
  for (size_t i = 0; i < n; ++i) {
    // Dividing by n - 1 puts the last sample exactly on f1; a single sample would otherwise give 0
    // / 0.
    double u = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
    // Equal times cover equal ratios: from 200 to 800 Hz, the midpoint is 400 Hz, not 500.
    double f = f0 * std::pow(static_cast<double>(f1) / f0, u);
    float t = static_cast<float>(static_cast<double>(i) / rate);
    s[i] = amplitude * Oscillator(wave, phase) * EnvelopeAt(env, t, seconds);
    // Phase is accumulated rather than computed from f * t, so the wave stays continuous while the
    // frequency moves.
    phase += f / rate;
  }
  return AudioClip("", std::move(s));
}

AudioClip AudioSynth::Chord(std::initializer_list<float> frequencies, float seconds, Wave wave, Envelope env,
                            float amplitude) {
  std::vector<AudioClip> tones;
  for (float f : frequencies) tones.push_back(Tone(f, seconds, wave, env, amplitude));
  AudioClip out("", std::vector<float>(Count(seconds), 0.0f));
  if (tones.empty()) return out;
  // Three tones of amplitude 0.5 are each scaled by a third, so their sum cannot exceed 0.5.
  const float k = 1.0f / static_cast<float>(tones.size());
  for (const AudioClip& t : tones)
    for (size_t i = 0; i < out.samples.size() && i < t.samples.size(); ++i) out.samples[i] += t.samples[i] * k;
  return out;
}

AudioClip AudioSynth::Noise(float seconds, Envelope env, float amplitude, float smoothing, unsigned seed) {
  const size_t n = Count(seconds);
  std::vector<float> s(n);
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
  // At a smoothing of 1 the filter would ignore its input and stay at zero, hence the cap.
  smoothing = std::clamp(smoothing, 0.0f, 0.999f);
  float y = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    y = smoothing * y + (1.0f - smoothing) * dist(rng);
    float t = static_cast<float>(i) / static_cast<float>(AudioClip::kDefaultRate);
    s[i] = amplitude * y * EnvelopeAt(env, t, seconds);
  }
  // Low-passing loses level; bring the peak back to the asked amplitude.
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  // The peak is measured after the envelope: an amplitude of 0.5 with a peak of 0.2 scales by 2.5.
  // Near-silent output is left alone to avoid dividing by almost nothing.
  if (peak > 1e-6f && smoothing > 0) {
    float k = amplitude / peak;
    for (float& v : s) v *= k;
  }
  return AudioClip("", std::move(s));
}

AudioClip AudioSynth::Notes(std::initializer_list<float> frequencies, float noteSeconds, Wave wave, Envelope env,
                            float amplitude) {
  AudioClip out;
  // Each note carries its own full envelope, so a release fades it out before the next begins.
  for (float f : frequencies) {
    AudioClip t = Tone(f, noteSeconds, wave, env, amplitude);
    out.samples.insert(out.samples.end(), t.samples.begin(), t.samples.end());
  }
  return out;
}

AudioClip AudioSynth::Silence(float seconds) { return AudioClip("", std::vector<float>(Count(seconds), 0.0f)); }

AudioClip AudioSynth::Mix(std::initializer_list<const AudioClip*> clips) {
  size_t n = 0;
  for (const AudioClip* c : clips)
    if (c) n = std::max(n, c->samples.size());
  AudioClip out("", std::vector<float>(n, 0.0f));
  for (const AudioClip* c : clips)
    if (c)
      for (size_t i = 0; i < c->samples.size(); ++i) out.samples[i] += c->samples[i];
  // Clamping waits until all clips are summed: 0.8 + 0.6 - 0.5 gives 0.9, whereas clamping at each
  // step would give 0.5.
  for (float& v : out.samples) v = std::clamp(v, -1.0f, 1.0f);
  return out;
}

// Null entries are skipped, and samples are joined without rate conversion, so the clips need to
// share the default rate.
AudioClip AudioSynth::Concat(std::initializer_list<const AudioClip*> clips) {
  AudioClip out;
  for (const AudioClip* c : clips)
    if (c) out.samples.insert(out.samples.end(), c->samples.begin(), c->samples.end());
  return out;
}

AudioClip AudioSynth::Gain(const AudioClip& clip, float gain) {
  AudioClip out = clip;
  for (float& v : out.samples) v = std::clamp(v * gain, -1.0f, 1.0f);
  return out;
}

float AudioSynth::NoteFrequency(int midiNote) {
  // Twelve semitones double the frequency: note 81 gives 880 Hz and note 57 gives 220 Hz.
  return static_cast<float>(440.0 * std::pow(2.0, (midiNote - 69) / 12.0));
}

}  // namespace engine
