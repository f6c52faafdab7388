#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

/// A clickable control: a press and release over it (by finger or mouse) runs `onClick`,
/// unless it is not interactable. Pointer events are not timed, so buttons work while the game
/// is paused (time scale 0).
class Button : public Selectable, public IPointerClickHandler {
 public:
  ENGINE_CLONEABLE(Button)

  /// Listeners are copied with the button: lambdas still point where they pointed.
  UIEvent<> onClick;

  /// Runs the listeners as a click would: only while active and interactable. Returns whether
  /// they ran. (`onClick.Invoke()` runs them unconditionally.)
  bool Invoke();

  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
