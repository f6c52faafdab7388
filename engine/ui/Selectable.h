#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

/// Base of the controls (buttons, sliders): the interactable switch and how the control shows
/// its state (normal, pressed, disabled) on its target graphic, by tinting it or by swapping
/// the sprite of an image.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap };
  enum class State { Normal, Pressed, Disabled };
  struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor = Color(0.784f, 0.784f, 0.784f, 1.0f);
    Color disabledColor = Color(0.784f, 0.784f, 0.784f, 0.5f);
    float colorMultiplier = 1.0f;
  };
  /// Sprite names shown in a state; an empty name shows the image's own sprite.
  struct SpriteState {
    std::string pressedSprite;
    std::string disabledSprite;
  };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  /// Interactable, and no opacity group above forbids interaction.
  bool IsInteractable() const;

  Transition transition() const { return transition_; }
  void SetTransition(Transition t);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c);
  const SpriteState& spriteState() const { return spriteState_; }
  void SetSpriteState(const SpriteState& s);
  /// The graphic that shows the state; by default the first graphic on the same object.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g);

  State currentState() const;

  /// Scale the control takes while held down (1: none), on top of its tint or sprite: a press
  /// that a finger can see. The control's own scale comes back on release.
  float pressedScale() const { return pressedScale_; }
  void SetPressedScale(float s) { pressedScale_ = s > 0 ? s : 1.0f; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  void RemapRefs(const CloneMap& map) override;

 protected:
  Selectable() = default;
  Selectable(const Selectable&) = default;
  /// Shows the current state on the target graphic.
  void ApplyState();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  SpriteState spriteState_;
  Ref<Graphic> targetGraphic_;
  float pressedScale_ = 1.0f;
  bool scaledDown_ = false;
  glm::vec3 releasedScale_{1.0f};
  // Asked every frame (the state is shown each frame).
  mutable CanvasGroup::ChainCache groups_;
};

}  // namespace engine
