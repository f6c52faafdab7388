/*
 * Holds the process-wide music state (clip, voice id and volume) and forwards changes to the
 * current audio backend. Voice 0 means that no music voice is held.
 */
#include "engine/audio/Music.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"

namespace engine {
namespace {
struct State {
  AudioClipRef clip;
  VoiceId voice = 0;
  float volume = 1.0f;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void Music::Play(AudioClipRef clip, float volume) {
  if (!clip) return;
  State& s = S();
  s.volume = std::clamp(volume, 0.0f, 1.0f);
  AudioBackend& backend = AudioBackend::Current();
  // A voice the backend has ended, for example through StopAll, fails this test, so the same clip
  // starts afresh.
  if (s.clip == clip && s.voice && backend.IsPlaying(s.voice)) {
    backend.SetVolume(s.voice, s.volume);
    return;
  }
  if (s.voice) backend.Stop(s.voice);
  s.clip = std::move(clip);
  s.voice = backend.Play({s.clip, s.volume, 1.0f, true, true});
}

void Music::Stop() {
  State& s = S();
  if (s.voice) AudioBackend::Current().Stop(s.voice);
  s.voice = 0;
}

AudioClipRef Music::clip() { return S().clip; }

bool Music::isPlaying() { return S().voice && AudioBackend::Current().IsPlaying(S().voice); }

float Music::volume() { return S().volume; }

void Music::SetVolume(float volume) {
  State& s = S();
  // Stored even without a voice, although the next Play replaces it with its own argument.
  s.volume = std::clamp(volume, 0.0f, 1.0f);
  if (s.voice) AudioBackend::Current().SetVolume(s.voice, s.volume);
}

}  // namespace engine
