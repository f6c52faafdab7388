#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
}  // namespace engine

/// The settings pop-up: two slide switches, for the sound effects and for vibration. Each switch
/// button shows its state by its background sprite and by where its knob (the button's first
/// child) stands. Every click saves the settings.
class SettingController : public engine::Component {
 public:
  ENGINE_CLONEABLE(SettingController)

  /// A switch's background when on / off.
  std::string _openBgSprite;
  std::string _closeBgSprite;
  engine::Ref<engine::Button> _audioBtn;
  engine::Ref<engine::Button> _shakeBtn;
  /// The running knob slide of each switch, if any.
  engine::Tween _audioBtnTween;
  engine::Tween _shakeBtnTween;

  /// Knob x of a switch that is on; off is the mirror.
  static constexpr float kKnobOnX = 45.0f;
  static constexpr float kKnobSlideSeconds = 0.2f;

  /// Shows both switches in their stored state at once.
  void OnEnable() override;

  void OnAudioBtnClicked();
  void OnShakeBtnClicked();

  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void SetButtonByState(engine::Button* button, bool on);
  /// Finishes a running slide, flips `flag`, shows and saves it and slides the knob over.
  void Toggle(engine::Button* button, engine::Tween& tween, bool& flag);
};
