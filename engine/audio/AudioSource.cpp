/*
 * Plays a clip through the current backend and keeps its voice id, where 0 means no voice. Update
 * forwards volume changes to that voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

// The voice is not copied: two sources holding one id would stop each other's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      playOnAwake(other.playOnAwake) {}

AudioSource::~AudioSource() {
  if (voice_) AudioBackend::Current().Stop(voice_);
}

void AudioSource::Play() {
  AudioBackend& backend = AudioBackend::Current();
  // Stopping comes before the clip check, so Play without a clip still silences the old sound.
  if (voice_) backend.Stop(voice_);
  voice_ = 0;
  if (!clip) return;
  appliedVolume_ = std::clamp(volume, 0.0f, 1.0f);
  voice_ = backend.Play({clip, appliedVolume_, pitch, loop, false});
}

void AudioSource::Stop() {
  if (voice_) AudioBackend::Current().Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const { return voice_ && AudioBackend::Current().IsPlaying(voice_); }

void AudioSource::PlayOneShot(AudioClipRef oneShot, float volumeScale) {
  if (!oneShot) return;
  // The id is dropped, so Stop and later volume changes do not reach a one-shot.
  AudioBackend::Current().Play({std::move(oneShot), std::clamp(volume * volumeScale, 0.0f, 1.0f), pitch, false, false});
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  if (!voice_) return;
  float v = std::clamp(volume, 0.0f, 1.0f);
  if (v != appliedVolume_) {
    appliedVolume_ = v;
    AudioBackend::Current().SetVolume(voice_, v);
  }
}

}  // namespace engine
