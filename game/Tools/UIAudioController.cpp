/*
 * Hands a clip to the current AudioController, or does nothing without one.
 */
#include "Tools/UIAudioController.h"

#include "Tools/AudioController.h"

void UIAudioController::Play(const engine::AudioClipRef& clip) {
  if (AudioController* audio = AudioController::instance()) audio->PlayAudio(clip, 1.0f);
}
