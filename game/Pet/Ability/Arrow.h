#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider2D.h"

class SimpleObjectPool;

/// The arrow pet's pooled arrow: damages the first enemy it touches and slows it for a while
/// (bosses are only damaged), or goes back to its pool at the recycle zone.
class Arrow : public engine::Component {
 public:
  ENGINE_CLONEABLE(Arrow)

  /// The trail, shown from a moment after launch.
  engine::Ref<engine::GameObject> _tail;
  /// Shown on a slowed enemy.
  engine::Template _stunVfxTemplate;

  /// Seconds after launch before the trail shows.
  static constexpr float kTailDelay = 0.2f;

  void Reset(int firePower, float duration);

  /// Replaces the one arrow pool by an empty pool of `prefab` (every old arrow is destroyed).
  static void Reload(const engine::Template& prefab);
  /// Destroys every arrow, flying or idle, and drops the pool.
  static void ClearUP();
  /// An inactive arrow for the caller to place and activate; nullptr without a pool.
  static engine::GameObject* Get();
  static void Return(engine::GameObject* arrow);
  static SimpleObjectPool* pool();

  int firePower() const { return _firePower; }
  float frozenDuration() const { return _frozenDuration; }

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void HideTail();

  int _firePower = 0;
  float _frozenDuration = 0.0f;
  /// Flight time since the last Reset; the trail shows after kTailDelay.
  float _flightTime = 0.0f;
};
