#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "Common/ShuffleQueue.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

/// The drop of a pickup: it starts where it was dropped with a sideways speed from a shuffle bag,
/// falls, and loses two thirds of its speed at each bounce on the floor until it lies still.
class DroppableBehaviour : public engine::Component {
 public:
  ENGINE_CLONEABLE(DroppableBehaviour)

  /// Puts the pickup (and its body) at `position`, awake, with the next sideways speed.
  void Reset(const glm::vec3& position);
  /// A bounce on the floor: the speed falls to a third; slow enough, the body sleeps.
  void OnHitBottomWall();
  /// Builds the bag of sideways speeds once per process: -2, 2, -3, 3.
  static void InitSpeedXShuffleQueue();
  /// Drops the bag, so that the next drop builds it anew (a fresh game world in tests).
  static void ForgetSpeedXShuffleQueue() { _speedXShuffleQueue.reset(); }

  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void RemapRefs(const engine::CloneMap& map) override;

  engine::Ref<engine::Rigidbody2D> _rigidbody;
  float _sleepSpeedY = 0.5f;

 private:
  static inline std::optional<ShuffleQueue<float>> _speedXShuffleQueue;
};
