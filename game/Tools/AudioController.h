#pragma once
#include <vector>

#include "Tools/Singleton/SceneSingleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

/// The one way the game plays sound: a looping music track, one-shot effects, the looping sound
/// of the automatic fire and the global sound switch.
class AudioController : public SceneSingleton<AudioController> {
 public:
  ENGINE_CLONEABLE(AudioController)

  engine::Ref<engine::AudioSource> bgAudioSource;
  engine::Ref<engine::AudioSource> otherAudioSource;
  /// Its clip and looping are set on the source.
  engine::Ref<engine::AudioSource> fireAudioSource;
  std::vector<engine::AudioClipRef> playingBg;
  engine::AudioClipRef levelPassBg;

  void Start() override;

  /// Plays `clip` once over whatever else plays; a missing clip is ignored.
  void PlayAudio(const engine::AudioClipRef& clip, float volume = 1.0f);
  /// Loops `clip` as the music, unless it is missing or already the music playing.
  void PlayBg(const engine::AudioClipRef& clip);
  /// One in-level track picked at random.
  void RandomPlayBg();
  void PlayLevelPassBg() { PlayBg(levelPassBg); }
  void StopBg();
  void PlayFireAudio();
  void StopFireAudio();
  /// The listener volume: 1 on, 0 off. Mutes music and effects together.
  void SetSoundOnOff(bool fxOn);

  void RemapRefs(const engine::CloneMap& map) override;
};
