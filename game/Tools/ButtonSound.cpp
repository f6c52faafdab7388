#include "Tools/ButtonSound.h"

#include "Tools/UIAudioController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"

ButtonSound* ButtonSound::Attach(engine::Button& button, Kind kind) {
  auto* sound = button.gameObject()->AddComponent<ButtonSound>();
  sound->kind = kind;
  engine::Ref<ButtonSound> self = sound;
  button.onClick.AddListener([self] {
    if (ButtonSound* s = self.Get()) s->Play();
  });
  return sound;
}

void ButtonSound::Play() {
  if (!_audio)
    if (engine::GameObject* holder = engine::Engine::Current().Find(kAudioObjectName))
      _audio = holder->GetComponent<UIAudioController>();
  UIAudioController* audio = _audio.Get();
  if (!audio) return;
  switch (kind) {
    case Kind::Click:
      audio->PlayButtonClickedAudio();
      break;
    case Kind::Open:
      audio->PlayButtonOpenAudio();
      break;
    case Kind::Close:
      audio->PlayButtonCloseAudio();
      break;
  }
}

void ButtonSound::RemapRefs(const engine::CloneMap& map) { map.Remap(_audio); }
