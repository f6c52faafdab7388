#include "PowerUp/Types/PowerUpGems.h"

#include "Collectable/Gem/GemSpawner.h"

void PowerUpGems::StartEffect(engine::GameObject* player) {
  PowerUp::StartEffect(player);
  // Worth a share of the next upgrades, so the shower keeps its value as prices grow.
  if (GemSpawner* gems = GemSpawner::instance()) gems->SpawnPowerUpGems(transform().position(), true);
}
