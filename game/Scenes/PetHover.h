#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

/// The shape pets' idle motion: the body bobs gently up and down as the pet hovers.
class PetHover : public engine::Component {
 public:
  ENGINE_CLONEABLE(PetHover)

  engine::Ref<engine::GameObject> body;
  /// Units and cycles per second.
  float amplitude = 0.06f;
  float frequency = 1.1f;

  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  float _clock = 0.0f;
};
