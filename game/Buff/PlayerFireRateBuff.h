#pragma once
#include "Buff/BaseBuff.h"

/// Raises the player's bullets per second by `multipler` (0.2 = 20 % more) for `duration` seconds.
/// The shot period stays: each shot carries more bullets side by side.
class PlayerFireRateBuff : public BaseBuff {
 public:
  float previousBulletsPerSecond = 0.0f;

  void StartEffect(const std::shared_ptr<BaseBuffParameter>& parameter) override;
  void EndEffect() override;

 private:
  std::shared_ptr<BaseBuffParameter> _parameter;
  bool _raised = false;
};
