#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/tween/Tween.h"

namespace engine {

class Engine;

/// Runs every tween of one engine: advanced once per frame in the Update hook with the scaled
/// delta, so all tweens stand still while the time scale is 0. A tween created during a frame
/// (in a component, a button handler or another tween's completion) gets its first step in the
/// next frame; one created between frames, in the coming frame. Completions run from the Update
/// hook, in the order the tweens were created.
class TweenSystem : public System {
 public:
  /// The engine's tween system, added to it if it has none yet.
  static TweenSystem& Of(Engine& engine);
  TweenSystem() = default;
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;
  /// The current engine's.
  static TweenSystem& Current();

  /// Registers a tween; `target` (may be null) is the object whose destruction ends it silently.
  Tween Start(std::shared_ptr<tween_detail::TweenState> state, const Object* target);

  void BeginFrame() override;
  void Update(float dt) override;

  /// Tweens waiting for their delay or running (including ones not stepped yet).
  size_t activeCount() const;
  /// Destroys every tween (no completions).
  void DestroyAll();

 private:
  void Sweep();

  std::vector<std::shared_ptr<tween_detail::TweenState>> running_;
  std::vector<std::shared_ptr<tween_detail::TweenState>> added_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
