#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/Animator.h"
#include "engine/render/ShapeRenderer.h"

/// The shape character's reaction to its animator's pose: a bob while waiting for the level, a
/// recoil of the gun on each shot, and lying greyed out when dead.
class CharacterPose : public engine::Component {
 public:
  ENGINE_CLONEABLE(CharacterPose)

  void Start() override;
  void LateUpdate() override;
  void RemapRefs(const engine::CloneMap& map) override;

  engine::Ref<engine::Animator> animator;
  /// Everything that tilts when the character dies.
  engine::Ref<engine::GameObject> body;
  engine::Ref<engine::GameObject> gun;
  /// Tinted grey while dead.
  std::vector<engine::Ref<engine::ShapeRenderer>> shapes;

 private:
  void SetDeadLook(bool dead);

  std::vector<engine::Color> _colors;
  glm::vec3 _gunRest{0.0f};
  float _clock = 0.0f;
  bool _dead = false;
};
