#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

/// The play area in world units, laid out for a 9:16 screen: the floor's top at the player's
/// feet, walls at the screen's edges, a ceiling under the top of the screen and the spawn line
/// below it. A taller screen shows more above and below (the camera keeps the width): the ground
/// then reaches down to the screen's bottom edge, and what hangs under the top of the screen
/// moves up with it.
namespace PlayArea {

inline constexpr float kFloorY = -0.15f;
inline constexpr float kHalfWidth = 4.5f;
inline constexpr float kCeilingY = 12.0f;
inline constexpr float kSpawnY = 10.0f;
inline constexpr float kRecycleY = 15.5f;
/// Half the view's height on 9:16: 16 x 9 units on screen.
inline constexpr float kCameraSize = 8.0f;
inline constexpr float kCameraY = kFloorY - 2.5f + kCameraSize;
/// Draw depth of the ground: behind every enemy slot, in front of the theme's background.
inline constexpr float kGroundDepth = 300.0f;
/// The ground's far edge, where the ground adapter keeps it on every screen, and the ground's
/// depth at its unstretched scale (the two figures the adapter stretches by).
inline constexpr float kGroundEdgeY = 0.3499997f;
inline constexpr float kGroundLength = 2.297908f;

/// The walls, the floor ("Bottom"), the "Ceiling", the bullets' "Recycle" zone and the "Ground"
/// under the player with its adapter.
void Build(engine::Engine& engine);

/// Adds the "ScreenFit" adapter that moves the ceiling, the recycle zone, the safe zone's top and
/// the fists' "Top" up with the height of a screen taller than 9:16 (nothing moves on 9:16),
/// about the camera's centre line. Call once those objects exist and before the first frame.
void FitToScreen(engine::Engine& engine, engine::GameObject& camera);

}  // namespace PlayArea
