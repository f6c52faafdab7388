#pragma once

namespace engine {
class Engine;
}

/// Build index of the game scene (the splash is 0, the entry screen 2).
inline constexpr int kGameSceneIndex = 3;

/// Builds the game scene in the current engine: physics layers and their collision matrix, the
/// camera, the play area's walls, floor ("Bottom") and recycle zone, the data loaders, the level
/// loop, the enemy spawner, the theme loader, the player, the pet, audio, and the wiring between
/// them, and the screens with the flow from the main menu through play and the results.
void BuildGameScene(engine::Engine& engine);

/// Registers the scenes: the splash (0), the entry screen (2) and the game scene (3).
void RegisterScenes(engine::Engine& engine);
