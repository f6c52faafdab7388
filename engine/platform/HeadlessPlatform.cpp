/*
 * Gives each frame a set length, and at destruction unhooks its graphics and audio if they are
 * still current.
 */
#include "engine/platform/HeadlessPlatform.h"

namespace engine {

HeadlessPlatform::~HeadlessPlatform() {
  if (Graphics::Current() == &graphics_) Graphics::SetCurrent(nullptr);
  if (&AudioBackend::Current() == &audio_) AudioBackend::SetCurrent(nullptr);
}

float HeadlessPlatform::BeginFrame(Engine&) {
  return options_.headlessFrameTime > 0 ? options_.headlessFrameTime : 1.0f / 60.0f;
}

}  // namespace engine
