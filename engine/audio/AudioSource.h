#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

/// A sound emitter on a scene object: one clip played (and optionally looped) by Play, plus any
/// number of overlapping one-shots. Volume changes reach a playing sound within the frame; a
/// pitch change takes effect at the next Play (the clip is resampled for each pitch, since the
/// mixer has no pitch of its own). Disabling or destroying the source stops its sound.
class AudioSource : public Component {
 public:
  ENGINE_CLONEABLE(AudioSource)
  AudioSource() = default;
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  AudioClipRef clip;
  float volume = 1.0f;
  /// 1 = as recorded, 2 = an octave up and half as long.
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = false;

  /// Starts `clip` from the beginning (restarting it if it plays).
  void Play();
  void Stop();
  bool isPlaying() const;
  /// Plays a clip once over whatever plays, at volume * volumeScale and this source's pitch.
  void PlayOneShot(AudioClipRef oneShot, float volumeScale = 1.0f);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  VoiceId voice_ = 0;
  float appliedVolume_ = 1.0f;
};

}  // namespace engine
