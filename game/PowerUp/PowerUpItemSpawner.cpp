/*
 * Places power-up pickups and tracks those still lying in the field. TrySpawnPowerUp queues the
 * kinds on offer, draws one and instantiates its template from the map built in Awake. A pickup
 * leaves the list when its life ends, when its effect starts or when CleanUp runs. Only a started
 * effect leaves the object alive, because the player's abilities go on using it and destroy it
 * later.
 */
#include "PowerUp/PowerUpItemSpawner.h"

#include <algorithm>
#include <string>

#include "Collectable/LifeControl.h"
#include "Stats/SessionStats.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

void PowerUpItemSpawner::Awake() { BuildTemplateMap(); }

// The event is static and its handler captures this, so the handler must go before the spawner
// does.
void PowerUpItemSpawner::OnDestroy() { PowerUp::onPowerUpStarted.RemoveOwner(this); }

void PowerUpItemSpawner::BuildTemplateMap() {
  _templateMap.clear();
  _templateMap.reserve(powerUpTemplates.size());
  for (const auto& ref : powerUpTemplates) {
    PowerUp* t = ref.Get();
    if (!t) continue;
    const PowerUp::PowerUpType type = t->GetPowerUpType();
    const int key = static_cast<int>(type);
    // The first template listed for a kind wins; later ones are logged and skipped.
    if (_templateMap.count(key)) {
      engine::Log::Error(std::string("PowerUp type already exists! ") + PowerUp::TypeName(type));
      continue;
    }
    _templateMap.emplace(key, ref);
  }
  // Removing first keeps a single subscription even if the map is built again.
  PowerUp::onPowerUpStarted.RemoveOwner(this);
  PowerUp::onPowerUpStarted.Add([this](PowerUp* p) { OnPowerUpStarted(p); }, this);
}

void PowerUpItemSpawner::TrySpawnPowerUp(glm::vec3 position) {
  // Refilled for each spawn, since the running kinds change in between.
  _shuffleTypes.Clear();
  _shuffleTypes.Add(static_cast<int>(PowerUp::PowerUpType::Gems));
  // A kind already running is not offered again, except the gems.
  const SessionStats* session = SessionStats::instance();
  // With no session, this and the kinds below count as not running and are offered.
  if (!session || !session->brother) _shuffleTypes.Add(static_cast<int>(PowerUp::PowerUpType::Brother));
  if (!session || !session->fist) _shuffleTypes.Add(static_cast<int>(PowerUp::PowerUpType::Fist));
  if (!session || !session->timeSlow) _shuffleTypes.Add(static_cast<int>(PowerUp::PowerUpType::TimeSlow));
  if (!session || !session->shield) _shuffleTypes.Add(static_cast<int>(PowerUp::PowerUpType::Shield));
  if (_shuffleTypes.Count() == 0) return;
  const int kind = _shuffleTypes.GetNext();
  auto it = _templateMap.find(kind);
  // The queue is filled without consulting the map, so a kind that has no template can be drawn;
  // nothing is spawned then.
  if (it == _templateMap.end() || !it->second) {
    engine::Log::Error("PowerUp template map has no entry for type " + std::to_string(kind));
    return;
  }
  SpawnPowerUp(position, *it->second.Get());
}

void PowerUpItemSpawner::SpawnPowerUp(glm::vec3 position, const PowerUp& powerUpTemplate) {
  engine::GameObject* item =
      engine::Instantiate(*powerUpTemplate.gameObject(), position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!item) return;
  _spawnedItems.emplace_back(item);
  if (LifeControl* life = item->GetComponent<LifeControl>()) {
    // The pickup may outlive this spawner.
    engine::Ref<PowerUpItemSpawner> self(this);
    life->SetOnLifeEndHandler([self](LifeControl& l) {
      if (PowerUpItemSpawner* s = self.Get()) s->OnItemLifeEnded(l);
    });
    life->Reset();
  }
}

void PowerUpItemSpawner::OnItemLifeEnded(LifeControl& lifeControl) {
  RemoveSpawnedItem(lifeControl.gameObject(), true);
}

// Raised for any power-up, and again when a running one is reapplied at a level start. By then the
// item has left the list, so the removal finds nothing and returns.
void PowerUpItemSpawner::OnPowerUpStarted(PowerUp* powerUp) {
  if (powerUp) RemoveSpawnedItem(powerUp->gameObject(), false);
}

void PowerUpItemSpawner::RemoveSpawnedItem(engine::GameObject* item, bool destroyObject) {
  auto it = std::find(_spawnedItems.begin(), _spawnedItems.end(), engine::Ref<engine::GameObject>(item));
  if (it == _spawnedItems.end()) return;
  _spawnedItems.erase(it);
  if (destroyObject) engine::Destroy(item);
}

void PowerUpItemSpawner::CleanUp() {
  for (const auto& ref : _spawnedItems)
    if (engine::GameObject* item = ref.Get()) engine::Destroy(item);
  _spawnedItems.clear();
}
