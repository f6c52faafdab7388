#pragma once
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Identifies one playing sound; ids are never reused, so a stale id is harmless.
using VoiceId = uint64_t;

struct VoiceRequest {
  AudioClipRef clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  /// Plays in the single music slot (a new music voice replaces the old one).
  bool music = false;
};

/// Where sounds go: SDL_mixer in the game, a silent recorder in tests and headless runs.
/// Volumes are 0..1 and scaled by the listener volume, music included.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// 0 when nothing could be played (no clip, an empty clip, no free channel).
  virtual VoiceId Play(const VoiceRequest& request) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void StopAll() = 0;
  virtual void SetListenerVolume(float volume) = 0;
  /// False when nothing played reaches a speaker (so sounds need not be made at all).
  virtual bool audible() const { return true; }
  /// Called once a frame with unscaled seconds.
  virtual void Update(float /*dt*/) {}

  /// The installed backend, or a built-in silent one when none is installed.
  static AudioBackend& Current();
  /// nullptr goes back to the built-in silent one. Applies the listener volume to the new one.
  static void SetCurrent(AudioBackend* backend);

 protected:
  static VoiceId NextVoiceId();
};

}  // namespace engine
