#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "support/TestWorld.h"

class EnemyManager;
class GameManager;
class PlayerController;
class ScriptedFinger;

namespace player_test {

/// The game scene as the app runs it headless: input, physics and tweens around the scene, on
/// the test world seeded with `seed`, at 60 frames a second.
class GameSceneRun {
 public:
  /// `guideDone`: the player has been through the first-time guide already (the menu's play
  /// button is the first thing pressed); otherwise the guide comes first, as on a first launch.
  /// `platform`: frames run through it (events, drawing, its frame time) instead of plain ticks
  /// of 1/60 s; it must outlive the run.
  explicit GameSceneRun(uint64_t seed, bool guideDone = true, engine::Platform* platform = nullptr);
  ~GameSceneRun();

  void Frame();
  /// Frames until `done` holds or `maxFrames` have run; returns whether it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);

  /// Lifts the scripted finger, which plays from the scene's first frame on.
  void LiftFinger();

  /// A hash of what is in the scene: every object's name, active flag and world pose, every
  /// enemy's value, the score and the frame count.
  uint64_t StateHash() const;

  TestWorld world;
  engine::Engine engine;
  GameManager* loop = nullptr;
  EnemyManager* enemies = nullptr;
  PlayerController* player = nullptr;
  ScriptedFinger* finger = nullptr;

 private:
  engine::Platform* _platform = nullptr;
};

}  // namespace player_test
