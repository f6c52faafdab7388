#pragma once
#include "engine/audio/AudioClip.h"

namespace engine {

/// The single music slot: one looped clip at a time.
class Music {
 public:
  /// Loops `clip`; asking for the clip that is already playing changes nothing (no restart).
  /// A missing clip is ignored.
  static void Play(AudioClipRef clip, float volume = 1.0f);
  static void Stop();
  /// The clip last started (kept after Stop), or nullptr.
  static AudioClipRef clip();
  static bool isPlaying();
  static float volume();
  static void SetVolume(float volume);
};

}  // namespace engine
