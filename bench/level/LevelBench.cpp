#include <benchmark/benchmark.h>

#include <memory>

#include "Database/Gameplay.h"
#include "Enemy/EnemyController.h"
#include "Enemy/EnemyManager.h"
#include "Enemy/EnemyMovement.h"
#include "Enemy/EnemyValue.h"
#include "Scenes/ThemeTemplates.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "Theme/Theme.h"
#include "UserData/PlayData.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "support/TestWorld.h"

namespace {

// The kill quota of a level: a loop over the level number, run once per level start.
void BM_KillQuota(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(LevelStats::CalcEnemiesNeededForLevel(level));
}
BENCHMARK(BM_KillQuota)->Arg(10)->Arg(1000)->Arg(2147483647)->Unit(benchmark::kMicrosecond);

// One frame of level play with `n` live enemies: spawner, movement, number displays and physics.
void BM_LevelFrame(benchmark::State& state) {
  TestWorld world;
  PlayData::Load();
  Gameplay::Choose(std::make_shared<Gameplay>());
  LevelStats level;
  SessionStats session(&level);
  SessionStats::Init(&session);
  {
    engine::Engine e;
    e.AddSystem<engine::PhysicsWorld2D>()->SetGravity({0.0f, 0.0f});
    ThemeTemplates::Theme(ThemeLook::Default("bench")).Instantiate();
    auto* manager = e.CreateObject("EnemyManager")->AddComponent<EnemyManager>();
    level.ResetForNewLevel(60, Gameplay::current(), nullptr, nullptr);
    manager->ResetForNewLevel();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
      // Sizes cycle through 1 to 4 and enemies fill rows of 20: i = 25 gets size 2 and stands at x
      // = -1.5, y = 5.5.
      int size = 1 + i % 4;
      EnemyController* enemy = manager->SpawnEnemy(
          100 + i, size, {-3.0f + 0.3f * static_cast<float>(i % 20), 6.0f - 0.5f * static_cast<float>(i / 20), 0.0f},
          Theme::current()->enemySkins()[static_cast<size_t>(i) % 2]);
      manager->enemyLayer().InsertEnemy(enemy->gameObject(), size);
    }
    // An untimed tick first, so that work done only on the first frame is not measured.
    e.Tick(0.016f);
    for (auto _ : state) e.Tick(1.0f / 60.0f);
  }
  // session is a local whose address was handed to Init, so it is withdrawn before the function
  // returns.
  SessionStats::Init(nullptr);
}
BENCHMARK(BM_LevelFrame)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
