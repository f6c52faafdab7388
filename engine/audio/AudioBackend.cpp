/*
 * Holds the process-wide backend pointer, falling back to a silent backend built on first use.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/SilentAudioBackend.h"

namespace engine {
namespace {
AudioBackend* g_current = nullptr;
SilentAudioBackend& Builtin() {
  static SilentAudioBackend silent;
  return silent;
}
}  // namespace

AudioBackend& AudioBackend::Current() { return g_current ? *g_current : Builtin(); }

void AudioBackend::SetCurrent(AudioBackend* backend) {
  g_current = backend;
  // A newly installed backend has not seen earlier volume changes, so it gets the current one
  // here.
  Current().SetListenerVolume(AudioListener::volume());
}

VoiceId AudioBackend::NextVoiceId() {
  static VoiceId next = 0;
  return ++next;
}

}  // namespace engine
