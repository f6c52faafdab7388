#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <utility>

#include "Common/ShuffleQueue.h"
#include "Enemy/EnemyController.h"
#include "RuntimeList/EnemyList.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

class LevelStats;

/// The boss of every fifth level: an enemy with a large value that releases numbered children at
/// a level-dependent interval and turns furious (it and its children speed up) once its value
/// falls to a fraction of its full value.
class BossController : public EnemyController {
 public:
  ENGINE_CLONEABLE(BossController)

  /// value, size, fury, position offset: the spawner's child request.
  using SpawnChildRequest = std::function<void(int, int, bool, glm::vec3)>;

  /// The live-enemy list: the boss and its children.
  std::shared_ptr<EnemyList> aliveEnemies;
  /// Fraction of the full value at which fury starts.
  float furyScale = 0.3f;
  /// Shown during fury; may be none.
  engine::Ref<engine::GameObject> furyVFX;
  engine::AudioClipRef _furyAudioClip;
  /// Seconds before the first child, added to half an interval.
  float _firstDelay = 0.0f;
  glm::vec3 _spawnPositionOffset{0.0f};
  float _spawnChildTime = 0.0f;
  int _maxCountOfBossChildren = 0;
  std::optional<ShuffleQueue<int>> _shuffleSizes;
  float _spawnTimer = 0.0f;
  SpawnChildRequest _spawnChildRequest;
  bool _fury = false;
  int64_t _furyValue = 0;

  BossController() { isNormal = true; }

  /// Child timing, limit and sizes for the level; called right after the boss is created.
  void InitBoss(const LevelStats& currentLevel, SpawnChildRequest spawnChildRequest);
  /// Child timing for level `levelNumber` after `attempts` failed attempts (InitBoss's rules).
  static float SpawnChildTimeFor(int levelNumber, int attempts);
  static int MaxCountOfBossChildrenFor(int levelNumber);
  /// Entries of size 1 and size 2 in the child size bag.
  static std::pair<int, int> SizeCountsFor(int levelNumber);

  void Start() override;
  void Update() override { Tick(engine::Time::deltaTime()); }
  /// The per-frame step with an explicit frame time.
  virtual void Tick(float dt);
  virtual void StartFury();
  void RemapRefs(const engine::CloneMap& map) override;
};
