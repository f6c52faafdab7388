/*
 * Turns a pointer click into onClick, unless inactive, disabled or not interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Invoke() {
  if (!isActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::OnPointerClick(PointerEventData&) { Invoke(); }

}  // namespace engine
