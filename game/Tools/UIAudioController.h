#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

/// The three button sounds of the screens, played through the AudioController.
class UIAudioController : public engine::Component {
 public:
  ENGINE_CLONEABLE(UIAudioController)

  engine::AudioClipRef uiClickedAudio;
  engine::AudioClipRef BtnOpenAudio;
  engine::AudioClipRef BtnCloseAudio;

  void PlayButtonClickedAudio() { Play(uiClickedAudio); }
  void PlayButtonOpenAudio() { Play(BtnOpenAudio); }
  void PlayButtonCloseAudio() { Play(BtnCloseAudio); }

 private:
  static void Play(const engine::AudioClipRef& clip);
};
