/*
 * Sets up the process-wide state that level code reads and takes it down again when the object
 * dies. The scoped members put the store, cloud and clock in place during member construction, so
 * the profile loads in the constructor body already work on the fresh store. Derived worlds add
 * their objects to the engine and move time on through Frames.
 */
#pragma once
#include <memory>

#include "Stats/Gameplay.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "UserData/CharacterProfile.h"
#include "UserData/GameSettings.h"
#include "UserData/IncomeProfile.h"
#include "UserData/PetProfile.h"
#include "UserData/PlayData.h"
#include "UserData/ThemeProfile.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/sdk/CloudSaveFake.h"
#include "engine/storage/MemoryPrefStore.h"

/// What level play stands on in a test: an engine, an in-memory store with fresh profiles, a
/// pending cloud, a fixed clock and seed, the default tuning and the game-state assets.
struct LevelTestWorld {
  explicit LevelTestWorld(const char* gameplayJson = nullptr)
      : store(std::make_shared<engine::MemoryPrefStore>()),
        cloud(std::make_shared<engine::CloudSaveFake>()),
        scopedStore(store),
        scopedCloud(cloud),
        scopedClock(&clock) {
    engine::Log::SetStderrEnabled(false);
    engine::Random::SetCurrent(&random);
    PlayData::Load();
    WeaponProfile::Load();
    IncomeProfile::Load();
    CharacterProfile::Load();
    ThemeProfile::Load();
    GameSettings::Load();
    PetProfile::Load();
    auto gp = std::make_shared<Gameplay>(gameplayJson ? Gameplay::FromJsonText(gameplayJson, "test") : Gameplay());
    Gameplay::Choose(gp);
    SessionStats::Init(&session);
  }
  ~LevelTestWorld() {
    // The session and random generator are members of this object, so the global pointers to them
    // are cleared here, before the members are destroyed.
    SessionStats::Init(nullptr);
    engine::Random::SetCurrent(nullptr);
    engine::Log::SetStderrEnabled(true);
  }

  void Frames(int n, float dt = 0.02f) { engine.RunFrames(n, dt); }

  engine::Engine engine;
  std::shared_ptr<engine::MemoryPrefStore> store;
  std::shared_ptr<engine::CloudSaveFake> cloud;
  engine::ScopedPrefStore scopedStore;
  engine::ScopedCloudSave scopedCloud;
  engine::FakeClock clock;
  engine::ScopedClock scopedClock;
  engine::Random random{1234};
  LevelStats level;
  // Takes the address of level, which is declared first and therefore outlives the session.
  SessionStats session{&level};
};
