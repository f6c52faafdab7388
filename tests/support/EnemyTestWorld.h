#pragma once
#include <vector>

#include "Enemy/EnemyController.h"
#include "Enemy/EnemyManager.h"
#include "Enemy/EnemyMovement.h"
#include "Enemy/EnemyValue.h"
#include "Scenes/ThemeTemplates.h"
#include "Theme/Theme.h"
#include "Theme/ThemeLook.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "support/LevelTestWorld.h"

/// A level-play world with physics, a current theme built from the default look and a spawner.
struct EnemyTestWorld : LevelTestWorld {
  explicit EnemyTestWorld(const char* gameplayJson = nullptr) : LevelTestWorld(gameplayJson) {
    engine.AddSystem<engine::PhysicsWorld2D>();
    look = ThemeLook::Default("test_theme");
    themeObject = ThemeTemplates::Theme(look).Instantiate();
    theme = themeObject->GetComponent<Theme>();
    manager = engine.CreateObject("EnemyManager")->AddComponent<EnemyManager>();
    // The handler captures this, so the world must stay at one address while the manager can still
    // notify.
    manager->onAllEnemiesKilled.Add([this] { ++allKilled; });
    Frames(1);
  }

  void StartLevel(int levelNumber) {
    // Uses whichever tuning and profiles are current at the time of the call.
    level.ResetForNewLevel(levelNumber, Gameplay::current(), WeaponProfile::instance(), IncomeProfile::instance());
    manager->ResetForNewLevel();
  }

  /// One enemy in a depth slot, started (its first frame has run).
  EnemyController* Spawn(int64_t value, int size, glm::vec3 pos = {0, 3, 0}) {
    EnemyController* e = manager->SpawnEnemy(value, size, pos, theme->enemySkins().front());
    manager->enemyLayer().InsertEnemy(e->gameObject(), size);
    // This frame runs the whole world, not just the new enemy: after three calls the first enemy
    // has lived through three frames of 0.02 s.
    Frames(1);
    return e;
  }

  // Skips references that have become empty and returns a separate list, so a test can kill
  // enemies while looping over it.
  std::vector<EnemyController*> Alive() const {
    std::vector<EnemyController*> out;
    for (auto& r : manager->aliveEnemies->Items)
      if (r) out.push_back(r.Get());
    return out;
  }

  ThemeLook look;
  engine::GameObject* themeObject = nullptr;
  Theme* theme = nullptr;
  EnemyManager* manager = nullptr;
  int allKilled = 0;
};
