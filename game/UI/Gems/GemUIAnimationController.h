#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

class Gem;

/// Base of the effects a gem shows on screen when the player picks it up (its number pop-up).
class GemUIAnimationController : public engine::Component {
 public:
  /// Plays the effect for the gem it belongs to.
  virtual void Play() = 0;

  /// Finds the shared pop-up container, the object named "GemUIAnimationPanel", if not known yet.
  void Start() override;
  void RemapRefs(const engine::CloneMap& map) override { map.Remap(_gem); }

  /// The container of every gem pop-up, shared by all controllers.
  static engine::Transform* parentUI() { return s_parentUI ? &s_parentUI->transform() : nullptr; }
  static void SetParentUI(engine::GameObject* parent) { s_parentUI.Reset(parent); }

  /// The gem it belongs to, set in the gem template.
  engine::Ref<Gem> _gem;
  engine::Color _color = engine::Color::White();

 protected:
  GemUIAnimationController() = default;
  GemUIAnimationController(const GemUIAnimationController& other)
      : engine::Component(other), _gem(other._gem), _color(other._color) {}

  /// A copy of `prefab` as a child of the pop-up container (at the root without one).
  engine::GameObject* CreateUIObject(const engine::Template& prefab);
  /// Puts `target` at the screen point of the gem's world position.
  void AlignObjectWithGem(engine::Transform& target);

 private:
  static inline engine::Ref<engine::GameObject> s_parentUI;
};
