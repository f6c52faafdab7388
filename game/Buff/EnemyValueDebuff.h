#pragma once
#include <memory>
#include <vector>

#include "Buff/BaseBuff.h"
#include "engine/core/Object.h"

class EnemyValue;

struct EnemyValueDebuffParameter : BaseBuffParameter {
  /// Damage of the tick.
  float firePower = 0.0f;
  /// Seconds after attaching.
  float delay = 0.0f;
  /// Game time of the tick.
  float timer = 0.0f;
  bool done = false;
};

/// Delayed damage on an enemy: each attach schedules one hit; the effect ends once every hit
/// has landed.
class EnemyValueDebuff : public BaseBuff {
 public:
  void StartEffect(const std::shared_ptr<BaseBuffParameter>& parameter) override;
  void Step() override;

  size_t pendingTicks() const { return _valueDebuffParams.size(); }

 private:
  std::vector<std::shared_ptr<EnemyValueDebuffParameter>> _valueDebuffParams;
  engine::Ref<EnemyValue> _enemy;
};
