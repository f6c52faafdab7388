#pragma once
#include <memory>
#include <vector>

#include "Pet/PetAbility.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

struct EnemiesBuffInfo;

/// For the play, slows every live enemy but bosses by value 1 percent (never below the tuning's
/// frozen speed) and hits every live enemy, bosses too, in one-second ticks worth value 2 percent
/// of the player's output per second, under a snowfall over the field.
class Snowstorm : public PetAbility {
 public:
  ENGINE_CLONEABLE(Snowstorm)

  engine::Template snowTemplate;
  /// On the pet during the play.
  engine::Ref<engine::GameObject> wandVfx;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void StartEffect() override;
  void EndEffect() override;
  void RemapRefs(const engine::CloneMap& map) override;

  engine::GameObject* snow() const { return _snow.Get(); }
  size_t damageRecordCount() const { return _valueBuffInfoList.size(); }

 private:
  void ShowVisuals(bool shown);

  std::shared_ptr<EnemiesBuffInfo> _speedBuffInfo;
  std::vector<std::shared_ptr<EnemiesBuffInfo>> _valueBuffInfoList;
  engine::Ref<engine::GameObject> _snow;
};
