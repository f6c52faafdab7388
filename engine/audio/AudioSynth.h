#pragma once
#include <initializer_list>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Attack, decay and release in seconds; sustain is a level in 0..1. The release takes the end
/// of the sound's length.
struct SynthEnvelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
  /// A short pluck: fast attack, then a fall to silence.
  static SynthEnvelope Pluck(float decaySeconds = 0.15f) { return {0.002f, decaySeconds, 0.0f, 0.01f}; }
  /// Flat: just a tiny fade in and out against clicks.
  static SynthEnvelope Flat() { return {0.005f, 0.0f, 1.0f, 0.005f}; }
};

/// Makes the game's sounds in code: tones, chords, sweeps, noise bursts and their sums and
/// sequences. Everything is deterministic (noise uses its own seed).
class AudioSynth {
 public:
  enum class Wave { Sine, Square, Triangle, Saw };

  using Envelope = SynthEnvelope;

  static AudioClip Tone(float frequency, float seconds, Wave wave = Wave::Sine, Envelope env = {},
                        float amplitude = 0.5f);
  /// Several tones at once (scaled so the sum stays in range).
  static AudioClip Chord(std::initializer_list<float> frequencies, float seconds, Wave wave = Wave::Sine,
                         Envelope env = {}, float amplitude = 0.5f);
  /// A glide from one frequency to another (exponential, as the ear hears pitch).
  static AudioClip Sweep(float fromFrequency, float toFrequency, float seconds, Wave wave = Wave::Sine,
                         Envelope env = {}, float amplitude = 0.5f);
  /// White noise through a one-pole low-pass; smoothing in [0, 1) (0 = none, 0.9 = dull).
  static AudioClip Noise(float seconds, Envelope env = {}, float amplitude = 0.5f, float smoothing = 0.0f,
                         unsigned seed = 1);
  /// Tones one after another, each `noteSeconds` long.
  static AudioClip Notes(std::initializer_list<float> frequencies, float noteSeconds, Wave wave = Wave::Sine,
                         Envelope env = Envelope::Pluck(), float amplitude = 0.5f);
  static AudioClip Silence(float seconds);

  /// Sample-by-sample sum, clamped to [-1, 1]; as long as the longest.
  static AudioClip Mix(std::initializer_list<const AudioClip*> clips);
  static AudioClip Concat(std::initializer_list<const AudioClip*> clips);
  static AudioClip Gain(const AudioClip& clip, float gain);

  /// Frequency of a MIDI note number (69 = A4 = 440 Hz).
  static float NoteFrequency(int midiNote);

  /// Envelope level at time t of a sound `length` seconds long.
  static float EnvelopeAt(const Envelope& env, float t, float length);
};

}  // namespace engine
