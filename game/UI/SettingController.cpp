/*
 * Shows the sound and vibration settings as switches, each a button with an on or off background
 * and a sliding knob. Enabling puts the knobs in place at once from the stored flags, while a
 * click flips the flag, saves it and slides the knob across. The flags belong to the shared
 * GameSettings object, so the handlers check that it exists before they hand one of its fields to
 * Toggle.
 */
#include "UI/SettingController.h"

#include "Tools/AudioController.h"
#include "UserData/GameSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::Image* ButtonImage(engine::Button& button) {
  if (auto* image = dynamic_cast<engine::Image*>(button.targetGraphic())) return image;
  return button.GetComponent<engine::Image>();
}

// The knob has to be the button's first child; a button without children simply has nothing to
// slide.
engine::RectTransform* Knob(engine::Button& button) {
  const engine::Transform& t = button.gameObject()->transform();
  if (t.childCount() == 0) return nullptr;
  return engine::RectTransform::Of(t.GetChild(0)->gameObject());
}

// The two positions mirror each other around the middle of the button, so one constant describes
// both.
glm::vec2 KnobPosition(bool on) { return {on ? SettingController::kKnobOnX : -SettingController::kKnobOnX, 0.0f}; }

}  // namespace

void SettingController::OnEnable() {
  GameSettings* settings = GameSettings::instance();
  if (!settings) {
    engine::Log::Error("SettingController: no settings loaded");
    return;
  }
  SetButtonByState(_audioBtn.Get(), settings->soundFxOn);
  SetButtonByState(_shakeBtn.Get(), settings->vibrationOn);
}

void SettingController::SetButtonByState(engine::Button* button, bool on) {
  if (!button) return;
  if (engine::Image* image = ButtonImage(*button)) image->SetSprite(on ? _openBgSprite : _closeBgSprite);
  if (engine::RectTransform* knob = Knob(*button)) knob->SetAnchoredPosition(KnobPosition(on));
}

// The flag is a reference into the shared settings, so flipping it changes the value that Save
// then stores. Callers must have checked the settings instance, which is used here without a test.
void SettingController::Toggle(engine::Button* button, engine::Tween& tween, bool& flag) {
  // A quick second click first finishes the running slide, so the new one starts from a proper end
  // position and two slides never move the same knob.
  if (tween.IsActive()) tween.Complete();
  tween = engine::Tween();
  flag = !flag;
  if (button) {
    if (engine::Image* image = ButtonImage(*button)) image->SetSprite(flag ? _openBgSprite : _closeBgSprite);
  }
  GameSettings::instance()->Save();
  // Checked only after saving, so the setting changes even when no button is assigned.
  if (!button) return;
  if (engine::RectTransform* knob = Knob(*button)) {
    tween = engine::Tweens::AnchoredPosition(*knob, KnobPosition(flag), kKnobSlideSeconds);
  }
}

void SettingController::OnAudioBtnClicked() {
  GameSettings* settings = GameSettings::instance();
  if (!settings) {
    engine::Log::Error("SettingController: no settings loaded");
    return;
  }
  Toggle(_audioBtn.Get(), _audioBtnTween, settings->soundFxOn);
  // Runs after Toggle, so it passes on the new value and the change is heard at once.
  if (AudioController* audio = AudioController::instance()) audio->SetSoundOnOff(settings->soundFxOn);
}

void SettingController::OnShakeBtnClicked() {
  GameSettings* settings = GameSettings::instance();
  if (!settings) {
    engine::Log::Error("SettingController: no settings loaded");
    return;
  }
  // Level play reads the flag each time it vibrates.
  Toggle(_shakeBtn.Get(), _shakeBtnTween, settings->vibrationOn);
}

void SettingController::RemapRefs(const engine::CloneMap& map) {
  map.Remap(_audioBtn, _shakeBtn);
  // A copy's knobs are its own; it must not finish the original's slides.
  _audioBtnTween = engine::Tween();
  _shakeBtnTween = engine::Tween();
}
