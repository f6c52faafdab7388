#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"

class LevelStats;
class PlayerCharacter;
class ScreenTouchHandler;

/// Fires the player's bullets upward while the screen is touched. The number of bullets follows
/// the touch's elapsed time times the level's fire rate, whatever the fire period: a shot carries
/// several bullets side by side when the rate outruns the period, and a fraction of a bullet or
/// of fire power is carried to the next shot.
class PlayerShooting : public engine::Component {
 public:
  ENGINE_CLONEABLE(PlayerShooting)

  static int kFireHash();

  /// Damage of one bullet, with a fraction carried from bullet to bullet.
  virtual float firePower() const;
  virtual float bulletsPerSecond() const;

  void Awake() override;
  void OnDisable() override;
  void Update() override;
  /// One shot. Called by the per-frame step only.
  virtual void Fire();

  void ResetForNewLevel();
  /// Rebuilds the shared bullet pool when the theme's style asks for the other bullet.
  void ReloadBullet();
  void SetupCharacter(PlayerCharacter& character);

  engine::Transform* FirePoint() const;
  bool firing() const { return _firing; }

  void RemapRefs(const engine::CloneMap& map) override;

  /// The most bullets one shot fires.
  static constexpr int kMaxBulletsPerShot = 100;

  // The carries of a shot, as pure steps.
  /// Bullets of a shot: the owed count plus the elapsed time's share, truncated, at least one
  /// and at most kMaxBulletsPerShot (what is owed beyond that is dropped). The remainder
  /// (negative after a bullet fired ahead of time) stays owed.
  static int TakeBulletCount(float& bulletCountNeeded, float elapsedSeconds, float bulletsPerSecond);
  /// Power of one bullet: the carried fraction plus the fire power, truncated; the rest is carried.
  static int TakeBulletPower(float& firePowerNeeded, float firePower);
  /// x of the leftmost of `count` lanes `laneDistance` apart, centred on `centerX`.
  static float FirstLaneX(float centerX, float laneDistance, int count);

  engine::Ref<engine::GameObject> firePoint;
  /// Distance between the lanes of one shot; the character's bulletPadding replaces it.
  float bulletCenterDistance = 0.1f;
  engine::Template lightBulletTemplate;
  engine::Template darkBulletTemplate;

 protected:
  engine::Ref<ScreenTouchHandler> _screenTouch;
  LevelStats* _currentLevel = nullptr;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::ParticleSystem> _flash;
  /// Name of the template the bullet pool was last built for.
  std::optional<std::string> _bulletLoaded;
  bool _firing = false;
  float _nextFireTime = 0.0f;
  float _lastFireTime = 0.0f;
  float _bulletCountNeeded = 0.0f;
  float _firePowerNeeded = 0.0f;
};
