#pragma once
#include "Pet/PetAbility.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

class Stick;

/// For the play, sends a stick straight up from the pet that carries the enemies it touches and
/// drops them when it has travelled. Value 1 is the stick's width; value 2 its travel, where
/// `_maxHeight` takes the stick from the pet to the top of the safe zone.
class StickPusher : public PetAbility {
 public:
  ENGINE_CLONEABLE(StickPusher)

  engine::Template _stickTemplate;
  /// Travel that value 2 is measured against.
  float _maxHeight = 6.3f;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void StartEffect() override;
  void EndEffect() override;

  Stick* stick() const { return _stick.Get(); }
  float heightAdapterMultipler() const { return _heightAdapterMultipler; }

 private:
  void ShowStick(bool shown);

  /// Travel per unit of value 2.
  float _heightAdapterMultipler = 1.0f;
  engine::Ref<Stick> _stick;
};
