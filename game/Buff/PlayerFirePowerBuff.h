#pragma once
#include "Buff/BaseBuff.h"

/// Raises the player's fire power by `multipler` (0.2 = 20 % more) for `duration` seconds.
class PlayerFirePowerBuff : public BaseBuff {
 public:
  float previousFirePower = 0.0f;

  void StartEffect(const std::shared_ptr<BaseBuffParameter>& parameter) override;
  void EndEffect() override;

 private:
  std::shared_ptr<BaseBuffParameter> _parameter;
  bool _raised = false;
};
