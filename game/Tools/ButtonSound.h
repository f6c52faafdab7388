#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}
class UIAudioController;

/// Gives a screen button its sound: a press plays one of the three button sounds of the scene's
/// `UIAudioController` (the click, the opening of a pop-up or its closing). The controller sits
/// on the scene's audio object, found by name at the first press; without one a press is silent.
class ButtonSound : public engine::Component {
 public:
  ENGINE_CLONEABLE(ButtonSound)

  enum class Kind { Click, Open, Close };
  /// The name of the scene object that carries the `UIAudioController`.
  static constexpr const char* kAudioObjectName = "Audio";

  /// Adds the sound to `button`'s object; it plays before the button's other listeners.
  static ButtonSound* Attach(engine::Button& button, Kind kind = Kind::Click);

  Kind kind = Kind::Click;
  void Play();
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  engine::Ref<UIAudioController> _audio;
};
