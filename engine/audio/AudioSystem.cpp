/*
 * Passes the frame's unscaled time on to the current audio backend, or zero without an engine.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioSystem::Update(float) {
  Engine* engine = Engine::CurrentOrNull();
  AudioBackend::Current().Update(engine ? engine->unscaledDeltaTime() : 0.0f);
}

}  // namespace engine
