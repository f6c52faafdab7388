#pragma once
#include "engine/core/System.h"

namespace engine {

/// Gives the audio backend its per-frame tick (unscaled time: sound runs on while the game is
/// paused by a time scale of 0).
class AudioSystem : public System {
 public:
  void Update(float dt) override;
};

}  // namespace engine
