#pragma once
#include <vector>

#include "PowerUp/PowerUp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

/// Homing fists: a pair leaves the fire point every `interval` seconds; each fist waits hidden for
/// an enemy no other fist has chosen, flies to it and strikes. The fists die with the power-up.
class PowerUpFist : public PowerUp {
 public:
  ENGINE_CLONEABLE(PowerUpFist)

  /// One fist, carrying a FistMovement.
  engine::Template fistTemplate;
  /// Seconds between launches of a pair.
  float interval = 1.0f;

  PowerUpType GetPowerUpType() const override { return PowerUpType::Fist; }
  void StartEffect(engine::GameObject* player) override;
  void Tick() override;
  void EndEffect(engine::GameObject* player) override;

  /// A fist under `parent` at the given local pose.
  engine::GameObject* spawnOneFist(engine::Transform* parent, glm::vec3 pos, glm::vec3 scale, glm::vec3 angle);

  const std::vector<engine::Ref<engine::GameObject>>& fists() const { return _list; }

  PowerUpFist() = default;
  /// A copy launches its own fists.
  PowerUpFist(const PowerUpFist& other);
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  float _timer = 0.0f;
  std::vector<engine::Ref<engine::GameObject>> _list;
  engine::Ref<engine::GameObject> _firePoint;
};
