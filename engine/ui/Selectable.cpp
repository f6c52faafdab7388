/*
 * Turns the interactable switch and a held pointer into what the player sees: a tint, a swapped
 * sprite and a press scale. Setters and pointer handlers change a field and then call ApplyState,
 * which works out the state afresh and writes it to the target graphic. LateUpdate repeats this,
 * so a change in a group above shows without any call to this control. The resting scale is saved
 * when a press begins and put back when it ends, with scaledDown_ telling which of the two is due.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::SetInteractable(bool v) {
  interactable_ = v;
  // A press in progress is dropped, so a control switched back on does not come back looking
  // pressed.
  if (!v) pressed_ = false;
  ApplyState();
}

bool Selectable::IsInteractable() const {
  return interactable_ && gameObject() && CanvasGroup::Combined(gameObject(), groups_).interactable;
}

void Selectable::SetTransition(Transition t) {
  // Leave nothing of the old transition on the graphic.
  if (Graphic* g = targetGraphic()) {
    g->SetStateTint(Color::White());
    if (auto* img = dynamic_cast<Image*>(g)) img->SetOverrideSprite("");
  }
  transition_ = t;
  ApplyState();
}

void Selectable::SetColors(const ColorBlock& c) {
  colors_ = c;
  ApplyState();
}

void Selectable::SetSpriteState(const SpriteState& s) {
  spriteState_ = s;
  ApplyState();
}

Graphic* Selectable::targetGraphic() const { return targetGraphic_.Get(); }

void Selectable::SetTargetGraphic(Graphic* g) {
  // The old graphic is reset before the reference moves on; ApplyState reaches only the current
  // target, so the old one would keep its last tint or sprite.
  if (Graphic* old = targetGraphic(); old && old != g) {
    old->SetStateTint(Color::White());
    if (auto* img = dynamic_cast<Image*>(old)) img->SetOverrideSprite("");
  }
  targetGraphic_.Reset(g);
  ApplyState();
}

Selectable::State Selectable::currentState() const {
  // Disabled outranks a press. If a group above forbids interaction during a hold, pressed_ stays
  // set and Pressed shows again once the group allows it.
  if (!IsInteractable()) return State::Disabled;
  return pressed_ ? State::Pressed : State::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Cleared without asking IsInteractable, so a release during a disabled spell still ends the
  // press.
  pressed_ = false;
  ApplyState();
}

void Selectable::Awake() {
  if (!targetGraphic_) targetGraphic_.Reset(gameObject()->GetComponent<Graphic>());
  ApplyState();
}

void Selectable::OnDisable() {
  pressed_ = false;
  if (scaledDown_) {
    transform().SetLocalScale(releasedScale_);
    scaledDown_ = false;
  }
  if (Graphic* g = targetGraphic()) {
    g->SetStateTint(Color::White());
    if (transition_ == Transition::SpriteSwap)
      if (auto* img = dynamic_cast<Image*>(g)) img->SetOverrideSprite("");
  }
}

void Selectable::LateUpdate() { ApplyState(); }

void Selectable::RemapRefs(const CloneMap& map) { map.Remap(targetGraphic_); }

void Selectable::ApplyState() {
  Graphic* g = targetGraphic();
  if (!g || !gameObject()) return;
  const State s = currentState();
  const bool down = s == State::Pressed && pressedScale_ != 1.0f;
  // Saved once per press: with a pressed scale of 0.9, repeating this each frame would shrink 1 to
  // 0.9, then 0.81, and lose the resting scale.
  if (down && !scaledDown_) {
    releasedScale_ = transform().localScale();
    transform().SetLocalScale(releasedScale_ * pressedScale_);
    scaledDown_ = true;
  } else if (!down && scaledDown_) {
    transform().SetLocalScale(releasedScale_);
    scaledDown_ = false;
  }
  switch (transition_) {
    case Transition::None:
      break;
    case Transition::ColorTint: {
      Color c = s == State::Pressed    ? colors_.pressedColor
                : s == State::Disabled ? colors_.disabledColor
                                       : colors_.normalColor;
      // The multiplier covers alpha as well: 2 turns a disabled alpha of 0.5 into 1.
      c = Color(c.r * colors_.colorMultiplier, c.g * colors_.colorMultiplier, c.b * colors_.colorMultiplier,
                c.a * colors_.colorMultiplier);
      g->SetStateTint(c);
      break;
    }
    case Transition::SpriteSwap:
      if (auto* img = dynamic_cast<Image*>(g)) {
        img->SetOverrideSprite(s == State::Pressed    ? spriteState_.pressedSprite
                               : s == State::Disabled ? spriteState_.disabledSprite
                                                      : std::string());
      }
      break;
  }
}

}  // namespace engine
