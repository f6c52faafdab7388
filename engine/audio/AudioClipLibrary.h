#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

/// The process-wide table of named clips (the game registers its synthesised sounds here).
class AudioClipLibrary {
 public:
  /// Stores the clip under `name` (replacing an older one) and returns it.
  static AudioClipRef Register(const std::string& name, AudioClip clip);
  /// The named clip, or nullptr.
  static AudioClipRef Find(std::string_view name);
  /// The named clip; a missing one logs "Missing audio clip: <name>" once and gives nullptr.
  static AudioClipRef Get(std::string_view name);
  static std::vector<std::string> names();
  static void Clear();
};

}  // namespace engine
