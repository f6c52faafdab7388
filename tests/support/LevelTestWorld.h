#pragma once
#include <memory>

#include "Database/Gameplay.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "UserData/CharacterProfile.h"
#include "UserData/GameSettings.h"
#include "UserData/IncomeProfile.h"
#include "UserData/PetProfile.h"
#include "UserData/PlayData.h"
#include "UserData/ThemeProfile.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/Engine.h"
#include "support/TestWorld.h"

/// What level play stands on in a test: the test world with fresh profiles, an engine, the
/// default tuning (or `gameplayJson`) and the game-state assets.
struct LevelTestWorld : TestWorld {
  explicit LevelTestWorld(const char* gameplayJson = nullptr) {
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
  ~LevelTestWorld() { SessionStats::Init(nullptr); }

  void Frames(int n, float dt = 0.02f) { engine.RunFrames(n, dt); }

  engine::Engine engine;
  LevelStats level;
  SessionStats session{&level};
};
