#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

/// The black hole's drawn disc: it spins, and it is sized like the hole's particles, whose size
/// factor the ability sets to the hole's reach.
class BlackHoleLook : public engine::Component {
 public:
  ENGINE_CLONEABLE(BlackHoleLook)

  engine::Ref<engine::GameObject> disc;
  engine::Ref<engine::GameObject> swirl;
  engine::Ref<engine::ParticleSystem> sizeSource;
  /// Degrees per second.
  float spinSpeed = -160.0f;

  void LateUpdate() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  float _angle = 0.0f;
  float _open = 0.0f;
};
