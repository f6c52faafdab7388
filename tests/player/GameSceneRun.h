#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/sdk/CloudSaveFake.h"
#include "engine/storage/MemoryPrefStore.h"

class EnemyManager;
class GameManager;
class PlayerController;
class ScriptedFinger;

namespace player_test {

/// The game scene as the app runs it headless: input, physics and tweens around the scene, on a
/// fresh in-memory store, a fixed clock, a fixed seed and 60 frames a second.
class GameSceneRun {
 public:
  explicit GameSceneRun(uint64_t seed);
  ~GameSceneRun();

  void Frame();
  /// Frames until `done` holds or `maxFrames` have run; returns whether it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);

  /// Lifts the scripted finger, which plays from the scene's first frame on.
  void LiftFinger();

  /// A hash of what is in the scene: every object's name, active flag and world pose, every
  /// enemy's value, the score and the frame count.
  uint64_t StateHash() const;

  engine::Engine engine;
  GameManager* loop = nullptr;
  EnemyManager* enemies = nullptr;
  PlayerController* player = nullptr;
  ScriptedFinger* finger = nullptr;

 private:
  std::shared_ptr<engine::MemoryPrefStore> _store;
  std::shared_ptr<engine::CloudSaveFake> _cloud;
  engine::ScopedPrefStore _scopedStore;
  engine::ScopedCloudSave _scopedCloud;
  engine::FakeClock _clock;
  engine::ScopedClock _scopedClock;
  engine::Random _random;
};

}  // namespace player_test
