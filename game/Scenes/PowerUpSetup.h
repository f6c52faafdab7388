#pragma once

namespace engine {
class Engine;
class RectTransform;
}  // namespace engine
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

/// Call after the enemy spawner and the player exist. The timers stand on their own canvas, top
/// right, until PlaceTimers moves them.
Built Build(engine::Engine& engine, EnemyManager& enemies, PlayerAbilities& abilities);

/// Moves the timer column into a place the in-level display keeps for it (a column under its
/// pause button, top left): the icons stack down from its top with their names to the right.
void PlaceTimers(PowerUpTimerController& timers, engine::RectTransform& slot);

}  // namespace PowerUpSetup
