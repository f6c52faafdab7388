#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "Common/ShuffleQueue.h"
#include "Enemy/EnemyLayer.h"
#include "RuntimeList/EnemyList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"

class EnemyController;
class Gameplay;
class GemSpawner;
class PowerUpItemSpawner;
class LevelStats;

/// Fills a level with enemies and takes them away again: decides each frame whether to spawn,
/// chooses size and value, places enemies on the spawn line and in a depth slot of their size,
/// now and then adds a carrier; handles every enemy death (split, kill count, level end).
class EnemyManager : public engine::Component {
 public:
  ENGINE_CLONEABLE(EnemyManager)

  /// The live enemies, shared with the rest of level play. Made when missing.
  std::shared_ptr<EnemyList> aliveEnemies;
  /// The play area's side walls as level play knows them: the spawn line starts within them,
  /// and split children are always kept within them (whatever the spawn line says).
  static constexpr float kPlayAreaMinX = -2.0f;
  static constexpr float kPlayAreaMaxX = 2.0f;
  /// The spawn line.
  float minX = kPlayAreaMinX;
  float maxX = kPlayAreaMaxX;
  float startY = 6.0f;
  /// Drops the gems of destroyed enemies; none drop without it.
  engine::Ref<GemSpawner> gemSpawner;
  /// Releases the power-up of a destroyed carrier.
  engine::Ref<PowerUpItemSpawner> powerUpSpawner;
  /// Boss template used while the active character is "12".
  engine::Template _secretBossTemplate;
  /// The level is cleared; the scene binds GameManager::OnAllEnemiesKilled.
  engine::Event<> onAllEnemiesKilled;

  EnemyManager() = default;
  EnemyManager(const EnemyManager& other);
  ~EnemyManager() override;

  void ResetForNewLevel();
  void Resume() { _running = true; }
  void Pause() { _running = false; }
  void CleanUp();
  /// Every enemy death, from EnemyValue::onValueHitZero: the steps of EnemyDeath in order.
  void KillEnemy(engine::GameObject* enemy);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // --- the rules, as pure functions of the spawn state (the tests drive them directly) ---
  struct SpawnState {
    /// Normal spawns made in this level before this one.
    int spawnedCount = 0;
    /// Units of those spawns.
    int spawnedUnits = 0;
    /// The level's kill quota.
    int neededUnits = 0;
    int weaponTotalLevel = 0;
    int levelNumber = 1;
    int64_t scoreInLevel = 0;
    float timeInLevel = 0.0f;
    float firePower = 1.0f;
    int maxEnemyValue = 0;
  };
  /// The size of the next normal spawn: 2 for the first, else `drawn`, shrunk to fit the quota.
  static int CalcNextEnemySize(const SpawnState& state, int drawn);
  /// The value of a normal spawn of `units` units with the multiplier `m`; draws from `random`.
  static int64_t CalculateNextEnemyValue(const SpawnState& state, int units, float m, engine::Random& random);
  /// Hit points of the level's boss for a level of `levelNumber`.
  static int CalculateBossValue(float firePower, float bulletsPerSecond, int levelNumber);
  /// Value of a carrier.
  static int64_t CalculatePowerUpContainerValue(float bulletsPerSecond, float firePower);

  // --- state, for the scene and tests ---
  bool running() const { return _running; }
  int spawnedEnemiesTotalCount() const { return _spawnedEnemiesTotalCount; }
  int spawnedSmallEnemiesTotalCount() const { return _spawnedSmallEnemiesTotalCount; }
  float spawnTimer() const { return _spawnTimer; }
  EnemyController* powerUpContainer() const { return _powerUpContainer.Get(); }
  EnemyController* boss() const { return _boss.Get(); }
  EnemyLayer& enemyLayer() { return _enemyLayer; }
  /// Units of the smallest size over every live enemy.
  int CalcSmallestEnemyCount() const;
  /// Creates one enemy body of the current theme (size, value, skin and launch set before its
  /// first frame) and adds it to the live list; the caller gives it a depth slot.
  EnemyController* SpawnEnemy(int64_t value, int size, glm::vec3 pos, const engine::Template& skin);
  /// A boss's child: at the boss's position plus `positionOffset`, not normal, in a depth slot.
  void SpawnBossChild(int value, int size, bool fury, glm::vec3 positionOffset);

 private:
  /// One enemy's death as its steps see it, noted before any step runs (a step may end the
  /// level and clear the field under the next one).
  struct EnemyDeath {
    engine::GameObject* object = nullptr;
    EnemyController* enemy = nullptr;
    glm::vec3 position{0.0f};
    bool isBoss = false;
    bool isCarrier = false;
    /// Size 1: the enemy is gone for good rather than split in two.
    bool isLast = false;
  };
  // The steps of a death, in the order KillEnemy runs them. A new consequence of a death is a
  // new step here, not a branch inside another.
  std::optional<EnemyDeath> TakeFromLiveList(engine::GameObject* object);
  void SplitIntoTwo(const EnemyDeath& death);
  void CountKill(const EnemyDeath& death);
  void DropGems(const EnemyDeath& death);
  void EndLevelIfCleared(const EnemyDeath& death);
  void ReleasePowerUp(const EnemyDeath& death);

  void Tick(float dt);
  void SpawnEnemy();
  void SpawnNormalEnemy();
  int CalcNextEnemySize();
  int64_t CalculateNextEnemyValue(int smallEnemyCount);
  SpawnState CurrentSpawnState() const;
  engine::Template RandomEnemySkin() const;
  glm::vec3 RandomSpawnPosition() const;
  void SpawnBoss();
  int CalculateBossValue();
  void UpdatePowerUpSpawn();
  void SpawnPowerUpContainer();
  void Split(engine::GameObject* parent, EnemyController& enemy, int size);
  void SplitOneAndNegativeVelocityZ(int64_t value, int size, glm::vec3 pos, const engine::Template& skin, float angle,
                                    glm::vec2 velocity, bool isNormal);
  void PlayDieVFX(glm::vec3 position);
  void CleanUpEnemies();
  void CleanUpBossChildren();
  void InitShuffleEnemyInfo();
  bool IsAlive(const EnemyController* enemy) const;

  bool _running = false;
  EnemyLayer _enemyLayer;
  const Gameplay* _gameplay = nullptr;
  LevelStats* _currentLevel = nullptr;
  float _spawnTimer = 0.0f;
  int _spawnedEnemiesTotalCount = 0;
  int _spawnedSmallEnemiesTotalCount = 0;
  std::optional<ShuffleQueue<int>> _shuffleQueueEnemySize;
  std::optional<ShuffleQueue<float>> _shuffleQueueEnemyValueMultipliers;
  int _weaponTotalLevel = 0;
  engine::Ref<EnemyController> _boss;
  engine::ListenerId _bossValueListener;
  bool _checkPowerUpSpawn = false;
  engine::Ref<EnemyController> _powerUpContainer;
  engine::ListenerId _hitZeroListener;
  bool _bossMissingLogged = false;
  bool _themeMissingLogged = false;
};
