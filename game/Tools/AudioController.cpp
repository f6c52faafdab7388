/*
 * Plays music, one-shot effects and the fire loop through three separate sources, so stopping one
 * leaves the others alone. The sound switch acts on the listener volume instead, so muted sources
 * keep playing. A source that is not set makes its calls do nothing.
 */
#include "Tools/AudioController.h"

#include "UserData/GameSettings.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"

void AudioController::Start() {
  GameSettings* settings = GameSettings::instance();
  SetSoundOnOff(settings ? settings->soundFxOn : true);
}

void AudioController::PlayAudio(const engine::AudioClipRef& clip, float volume) {
  if (!clip) return;
  if (engine::AudioSource* source = otherAudioSource.Get()) source->PlayOneShot(clip, volume);
}

void AudioController::PlayBg(const engine::AudioClipRef& clip) {
  engine::AudioSource* source = bgAudioSource.Get();
  if (!clip || !source) return;
  // Asking again for the current track must not restart it; after StopBg the same clip does start
  // again.
  if (source->isPlaying() && source->clip == clip) return;
  source->Stop();
  source->loop = true;
  source->clip = clip;
  source->Play();
}

void AudioController::RandomPlayBg() {
  if (playingBg.empty()) return;
  // The index relies on the upper bound being excluded: three tracks give 0, 1 or 2.
  int i = engine::Random::Current().Range(0, static_cast<int>(playingBg.size()));
  PlayBg(playingBg[static_cast<size_t>(i)]);
}

void AudioController::StopBg() {
  if (engine::AudioSource* source = bgAudioSource.Get()) source->Stop();
}

void AudioController::PlayFireAudio() {
  engine::AudioSource* source = fireAudioSource.Get();
  // The check lets repeated calls leave the loop running instead of restarting it.
  if (source && !source->isPlaying()) source->Play();
}

void AudioController::StopFireAudio() {
  engine::AudioSource* source = fireAudioSource.Get();
  if (source && source->isPlaying()) source->Stop();
}

void AudioController::SetSoundOnOff(bool fxOn) { engine::AudioListener::SetVolume(fxOn ? 1.0f : 0.0f); }

void AudioController::RemapRefs(const engine::CloneMap& map) {
  map.Remap(bgAudioSource, otherAudioSource, fireAudioSource);
}
