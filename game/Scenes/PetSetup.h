#pragma once
#include <memory>

class EnemyList;
class PetController;
class PlayerController;

namespace engine {
class Engine;
}

/// The pet's part of the game scene: the pet templates, the follower that carries the pet after
/// the character, and the "SafeZone" with its "Top" that the flame and the stick measure against.
/// The abilities put their effects through the scene's buff manager (placed with the power-ups).
namespace PetSetup {

struct Scene {
  PlayerController* player = nullptr;
  std::shared_ptr<EnemyList> aliveEnemies;
};

/// Builds the objects and returns the pet controller (the level wiring drives it).
PetController* Build(engine::Engine& engine, const Scene& scene);

}  // namespace PetSetup
