/*
 * Simulates playback as a list of voices with elapsed times. Play adds a voice with a computed
 * duration, Update ages the voices and drops one-shots that have run out, and Stop and StopAll
 * remove them early, so a voice is playing exactly while it is in voices_. Requests that take
 * effect are appended to calls_; a voice that simply runs out leaves no Stop record.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

namespace engine {

VoiceId SilentAudioBackend::Play(const VoiceRequest& r) {
  if (!r.clip || r.clip->sampleRate <= 0) return 0;
  size_t n = AudioClip::ResampledCount(r.clip->samples.size(), r.pitch);
  if (n == 0) return 0;
  if (r.music) {
    // The replaced music voice is logged as stopped before it is erased, so the record shows Stop
    // ahead of the new Play.
    for (const Voice& v : voices_)
      if (v.music) calls_.push_back({Call::Kind::Stop, v.id, v.clipName});
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.music; }),
                  voices_.end());
  }
  Voice v;
  v.id = NextVoiceId();
  v.clip = r.clip;
  v.clipName = r.clip->name;
  v.volume = std::clamp(r.volume, 0.0f, 1.0f);
  v.pitch = r.pitch;
  v.loop = r.loop;
  v.music = r.music;
  // The resampled count already includes the pitch, so it is divided by the clip's own rate: 22050
  // resampled samples at 44100 Hz last 0.5 s.
  v.duration = static_cast<float>(n) / static_cast<float>(r.clip->sampleRate);
  voices_.push_back(v);
  calls_.push_back({Call::Kind::Play, v.id, v.clipName, v.volume, v.pitch, v.loop, v.music});
  return v.id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
  if (it == voices_.end()) return;
  // Logged before the erase, which invalidates `it` and the name it points to.
  calls_.push_back({Call::Kind::Stop, voice, it->clipName});
  voices_.erase(it);
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
  for (Voice& v : voices_)
    if (v.id == voice) {
      v.volume = std::clamp(volume, 0.0f, 1.0f);
      calls_.push_back({Call::Kind::SetVolume, voice, v.clipName, v.volume});
    }
}

void SilentAudioBackend::StopAll() {
  for (const Voice& v : voices_) calls_.push_back({Call::Kind::Stop, v.id, v.clipName});
  voices_.clear();
}

void SilentAudioBackend::SetListenerVolume(float volume) {
  listener_ = std::clamp(volume, 0.0f, 1.0f);
  calls_.push_back({Call::Kind::Listener, 0, "", listener_});
}

void SilentAudioBackend::Update(float dt) {
  if (dt <= 0) return;
  for (Voice& v : voices_) v.elapsed += dt;
  // With a duration of 0.5 and ticks of 0.2, a one-shot reaches 0.6 and goes on the third tick;
  // looped voices stay.
  voices_.erase(
      std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop && v.elapsed >= v.duration; }),
      voices_.end());
}

// The pointer leads into voices_, so it must not be kept across a call that adds or removes
// voices.
const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

const SilentAudioBackend::Voice* SilentAudioBackend::music() const {
  for (const Voice& v : voices_)
    if (v.music) return &v;
  return nullptr;
}

float SilentAudioBackend::EffectiveVolume(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->volume * listener_ : 0.0f;
}

}  // namespace engine
