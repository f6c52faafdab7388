#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "Collectable/Gem/GemInfo.h"
#include "Tools/Singleton/SceneSingleton.h"
#include "engine/core/Template.h"

/// Drops gems: a few after each destroyed enemy, paid from the gem value the kills owe, and a
/// half circle of them for a destroyed boss or the Gems power-up. Owns neither pool; it gives
/// the gem and flying-copy templates to Gem and GemDummy when it starts.
class GemSpawner : public SceneSingleton<GemSpawner> {
 public:
  ENGINE_CLONEABLE(GemSpawner)

  /// The cap of a burst.
  static constexpr int MaxPowerUpGemCount = 15;
  static constexpr int MaxGemCount = 20;

  GemSpawner() = default;
  GemSpawner(const GemSpawner& other);

  /// A new level: nothing owed, the denominations of the current gem table.
  void Reset();
  /// Every gem lying in the field back to its pool.
  void CleanUp();
  /// The drop of a destroyed enemy of the smallest size.
  void TrySpawnGems(const glm::vec3& position);
  /// A burst: worth a fifth of the average upgrade price for the power-up (`doAveragePrice`),
  /// the cheapest upgrade price for a boss; at least 50 and 100 gems.
  void SpawnPowerUpGems(const glm::vec3& position, bool doAveragePrice);
  /// Gems worth up to `value`, at most `maxCount` of them, each one denomination below the largest
  /// that fits what is left; on a half circle above `position` when `circlePosition`. Returns the
  /// value spawned.
  int64_t SpawnGemsBurst(const glm::vec3& position, int64_t value, int maxCount, bool circlePosition);
  void SpawnSingleGem(const glm::vec3& position, const GemInfo& gemInfo);

  /// The denomination a burst spawns next with `remaining` gems still to pay.
  static const GemInfo& ChooseGemInfo(const std::vector<GemInfo>& gems, int64_t remaining);
  /// The burst value of SpawnPowerUpGems for the four upgrade prices (f is the averaging factor).
  static int64_t PowerUpGemsValue(const int64_t (&prices)[4], bool doAveragePrice, float f);

  void Start() override;

  float totalGemsNeeded() const { return _totalGemsNeeded; }

  engine::Template _gemTemplate;
  engine::Template _gemDummyTemplate;
  /// The cap of gems per kill.
  int _maxCountPerSpawn = 3;

 private:
  std::vector<GemInfo> _gemInfosLoaded;
  float _totalGemsNeeded = 0.0f;
};
