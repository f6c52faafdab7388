#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

class Gem;

/// Base of the effects a gem shows on screen when the player picks it up (its number pop-up).
class GemUIAnimationController : public engine::Component {
 public:
  /// Plays the effect for the gem it belongs to.
  virtual void Play() = 0;

  void RemapRefs(const engine::CloneMap& map) override { map.Remap(_gem); }

  /// The gem it belongs to, set in the gem template.
  engine::Ref<Gem> _gem;

 protected:
  GemUIAnimationController() = default;
  GemUIAnimationController(const GemUIAnimationController& other) : engine::Component(other), _gem(other._gem) {}
};
