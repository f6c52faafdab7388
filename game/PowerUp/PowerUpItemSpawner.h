#pragma once
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "Common/ShuffleQueue.h"
#include "PowerUp/PowerUp.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class LifeControl;

/// Releases a power-up pickup where a carrier dies: draws a kind among those not running and
/// places its pickup; keeps the pickups lying in the field until collected, expired or cleaned up.
class PowerUpItemSpawner : public engine::Component {
 public:
  ENGINE_CLONEABLE(PowerUpItemSpawner)

  /// Pickup templates (the PowerUp on a stored asset object), one per kind.
  std::vector<engine::Ref<PowerUp>> powerUpTemplates;

  void TrySpawnPowerUp(glm::vec3 position);
  /// Destroys every pickup lying in the field.
  void CleanUp();

  const std::vector<engine::Ref<engine::GameObject>>& spawnedItems() const { return _spawnedItems; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void BuildTemplateMap();
  void SpawnPowerUp(glm::vec3 position, const PowerUp& powerUpTemplate);
  void OnPowerUpStarted(PowerUp* powerUp);
  void OnItemLifeEnded(LifeControl& lifeControl);
  void RemoveSpawnedItem(engine::GameObject* item, bool destroyObject);

  std::vector<engine::Ref<engine::GameObject>> _spawnedItems;
  ShuffleQueue<int> _shuffleTypes;
  std::unordered_map<int, engine::Ref<PowerUp>> _templateMap;
};
