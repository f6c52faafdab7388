#pragma once

namespace engine {
class Engine;
}
class EnemyManager;
class PlayerAbilities;
class PowerUpItemSpawner;
class PowerUpTimerController;

/// The power-ups in the game scene: the pickup spawner the enemy spawner releases carriers'
/// power-ups through, the "Top" the fists fly off to, the buff manager sharing the live enemies,
/// the player's pickup burst and sound, and the column of timers.
namespace PowerUpSetup {

struct Built {
  PowerUpItemSpawner* spawner = nullptr;
  PowerUpTimerController* timers = nullptr;
};

/// Call after the enemy spawner and the player exist.
Built Build(engine::Engine& engine, EnemyManager& enemies, PlayerAbilities& abilities);

}  // namespace PowerUpSetup
