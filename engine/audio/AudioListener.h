#pragma once

namespace engine {

/// The global listener volume (0..1): scales every sound, music included. 0 mutes all while
/// sounds keep playing, so raising it again brings them back where they are.
class AudioListener {
 public:
  static float volume();
  static void SetVolume(float volume);
};

}  // namespace engine
