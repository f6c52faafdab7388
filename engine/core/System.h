#pragma once

namespace engine {

class GameObject;

/// A per-frame service plugged into the engine (physics, rendering, input, tweens, UI, audio).
/// Hooks run in this order each frame: BeginFrame, FixedStep (zero or more times, after the
/// components' FixedUpdate), Update (after components' Update and routines), LateUpdate, Render.
class System {
 public:
  virtual ~System() = default;
  virtual void BeginFrame() {}
  virtual void FixedStep(float /*dt*/) {}
  virtual void Update(float /*dt*/) {}
  virtual void LateUpdate() {}
  virtual void Render() {}
  virtual void EndFrame() {}
  /// Called for each object removed by the end-of-frame pass, before its memory is freed.
  virtual void OnObjectDestroyed(GameObject& /*object*/) {}
  virtual void OnSceneLoaded(int /*buildIndex*/) {}
};

}  // namespace engine
