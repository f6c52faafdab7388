#pragma once
#include "engine/core/System.h"

/// A finger that plays by itself, for runs without a person (screenshots, scenario tests, demos):
/// it goes down once the game scene is up and stays under the lowest enemy, back in the middle
/// when there is none, and beside a boss while the boss fires its laser. Add it to the engine
/// after the input system.
class ScriptedFinger : public engine::System {
 public:
  /// Fed at the end of each frame, so the input system applies it when the next frame begins.
  void EndFrame() override;
  void OnSceneLoaded(int buildIndex) override;

  /// Lifts the finger and stops playing (a later Resume puts it down again).
  void Lift();
  void Resume() { _enabled = true; }
  bool down() const { return _down; }

  /// Height above the floor the finger holds, in world units.
  float fingerY = 1.0f;
  /// How far beside a firing boss the finger waits: clear of a middle beam and inside side beams.
  static constexpr float kBeamGap = 1.6f;

 private:
  bool _enabled = true;
  bool _down = false;
};
