#pragma once
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/ComponentLookup.h"

namespace engine {

class Canvas;
class RectTransform;
class UIDrawContext;

/// Base of everything a canvas draws (images, texts). Brings its RectTransform with it.
/// The colour drawn is `color` times the state tint of a control (pressed, disabled) times the
/// opacity of the groups above.
class Graphic : public Component {
 public:
  const Color& color() const { return color_; }
  virtual void SetColor(const Color& c) { color_ = c; }
  /// Whether pointers can hit it (it then also blocks what lies beneath).
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }

  /// Colour a control's state lays over the graphic, kept apart from `color` so that a colour
  /// tween and a pressed state never undo each other.
  const Color& stateTint() const { return stateTint_; }
  void SetStateTint(const Color& c) { stateTint_ = c; }

  RectTransform* rectTransform() const;
  Canvas* canvas() const;

  /// Draws the graphic; `ctx` is set to this element.
  virtual void Draw(UIDrawContext& ctx) = 0;
  /// Whether a screen point hits the graphic (its rectangle by default).
  virtual bool Raycast(glm::vec2 screenPoint) const;

  void Awake() override;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
  /// The colour to draw with: colour, state tint and group opacity combined.
  Color DrawColor(const UIDrawContext& ctx) const;

 private:
  Color color_ = Color::White();
  Color stateTint_ = Color::White();
  bool raycastTarget_ = true;
  ComponentLookup<RectTransform> rect_;
};

}  // namespace engine
