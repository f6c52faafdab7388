#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

class SimpleObjectPool;

/// The player's projectile: flies straight at the tuning asset's bullet speed, damages the first
/// enemy it touches and goes back to the one shared pool, or goes back at the recycle zone.
/// Bullets of one shot start together at the fire point and slide to their lanes in 0.1 s.
class Bullet : public engine::Component {
 public:
  ENGINE_CLONEABLE(Bullet)

  /// Replaces the shared pool (every bullet of the old one is destroyed, those in flight too).
  static void Reload(const engine::Template& prefab);
  /// An inactive bullet for the caller to activate and Reset; nullptr before the first Reload.
  static engine::GameObject* GetBullet();
  /// Hands a bullet back; the pool deactivates it.
  static void ReturnBullect(engine::GameObject* bullet);
  static SimpleObjectPool* pool();

  /// Prepares a bullet just taken from the pool and activated. `angle` in degrees, positive
  /// angles lean to the right.
  void Reset(float xPosStart, const glm::vec3& position, int power, int angle);

  /// x of a slide from `startX` to `endX` after `progress` (0..1, clamped).
  static float SlideX(float startX, float endX, float progress);

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void RemapRefs(const engine::CloneMap& map) override;

  int firePower() const { return _firePower; }
  bool shifting() const { return _shifting; }

 private:
  int _firePower = 0;
  engine::Ref<engine::Rigidbody2D> _rigidbody;
  bool _shifting = false;
  float _shiftStartX = 0.0f;
  float _shiftEndX = 0.0f;
  float _shiftProgress = 0.0f;
};
