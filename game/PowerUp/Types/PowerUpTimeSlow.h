#pragma once
#include <memory>

#include "PowerUp/PowerUp.h"
#include "PowerUp/Types/TimeSlowAudioHandler.h"
#include "engine/core/Template.h"

struct EnemiesBuffInfo;

/// Slowed time: every live enemy but a boss, and every enemy that appears while it lasts, moves
/// and spins at the tuning's time-frozen factor and shows the slow-down effect; a clock ticks.
class PowerUpTimeSlow : public PowerUp {
 public:
  ENGINE_CLONEABLE(PowerUpTimeSlow)

  /// Shown on each slowed enemy.
  engine::Template _slowDownVfxTemplate;
  TimeSlowAudioHandler _audioHandler;

  PowerUpType GetPowerUpType() const override { return PowerUpType::TimeSlow; }
  void StartEffect(engine::GameObject* player) override;
  void Tick() override;
  void EndEffect(engine::GameObject* player) override;

  const std::shared_ptr<EnemiesBuffInfo>& buffInfo() const { return _buffInfo; }

  void OnDestroy() override;

 private:
  std::shared_ptr<EnemiesBuffInfo> _buffInfo;
};
