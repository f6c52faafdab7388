#pragma once

namespace engine {
class Engine;
}

/// Build index of the game scene (0 to 2 are the splash and entry screens).
inline constexpr int kGameSceneIndex = 3;

/// Builds the game scene in the current engine: physics layers and their collision matrix, the
/// camera, the play area's walls, floor ("Bottom") and recycle zone, the data loaders, the level
/// loop, the enemy spawner, the theme loader, the player, the pet, audio, and the wiring between
/// them. Until the front end exists a stand-in flow starts the games by itself.
void BuildGameScene(engine::Engine& engine);

/// Registers the scenes the game has so far (the game scene, build index 3).
void RegisterScenes(engine::Engine& engine);
