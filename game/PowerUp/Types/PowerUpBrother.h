#pragma once
#include "PowerUp/PowerUp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

class PlayerShooting;
class ScreenTouchHandler;

/// A second shooter: while the player fires, a pair of bullets leaves the fire point at 20 degrees
/// to either side, one pair per fire period, each with half the fire power.
class PowerUpBrother : public PowerUp {
 public:
  ENGINE_CLONEABLE(PowerUpBrother)

  /// Shown beside the character while the power-up runs (a look only; it neither fires nor gets hit).
  engine::Template brotherLookTemplate;
  /// Where the look stands, from the player object: on the gun side, clear of the pet behind.
  glm::vec3 brotherLookOffset{0.85f, 0.0f, 0.01f};

  PowerUpType GetPowerUpType() const override { return PowerUpType::Brother; }
  void StartEffect(engine::GameObject* player) override;
  void Tick() override;
  void EndEffect(engine::GameObject* player) override;
  /// Fires one pair.
  void split();

  /// The power of each of the pair's bullets: half the fire power, truncated toward zero.
  static int PairPower(float firePower);
  static constexpr int kAngle = 20;

  engine::GameObject* brotherLook() const { return _brotherLook.Get(); }

  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  engine::Ref<ScreenTouchHandler> _screenTouchHandler;
  engine::Ref<PlayerShooting> _playerShooting;
  engine::Ref<engine::GameObject> _firePoint;
  float _nextFireTime = 0.0f;
  engine::Ref<engine::GameObject> _brotherLook;
};
