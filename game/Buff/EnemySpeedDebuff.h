#pragma once
#include <memory>
#include <vector>

#include "Buff/BaseBuff.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody2D.h"

class EnemyMovement;
class RotateTransform;

struct EnemySpeedDebuffParameter : BaseBuffParameter {
  /// Seconds the slow-down has run.
  float runTime = 0.0f;
  /// The effect advances `runTime` itself; when false the buff manager does.
  bool updateSelf = false;
  /// Shown on the slowed enemy, or none.
  engine::Template vfxTemplate;
};

/// Slows an enemy's movement and spin. Slow-downs from several sources queue up: the strongest
/// (lowest multiplier) is in force, the others wait. A self-timed slow-down's clock runs only
/// while it is in force; a shared one's runs on the buff manager's clock all along.
class EnemySpeedDebuff : public BaseBuff {
 public:
  void StartEffect(const std::shared_ptr<BaseBuffParameter>& parameter) override;
  void EndEffect() override;
  void Step() override;

  const std::vector<std::shared_ptr<EnemySpeedDebuffParameter>>& parameters() const { return _parameters; }
  const EnemySpeedDebuffParameter* currentParameter() const { return _currentParameter.get(); }
  engine::GameObject* timeSlowVFX() const { return _timeSlowVFX.Get(); }

 private:
  void SlowDown();
  void ResetVelocity();
  void ExecuteNextParameter();
  void InstantiateTimeSlowVFX();

  /// Sorted by `multipler`, lowest first.
  std::vector<std::shared_ptr<EnemySpeedDebuffParameter>> _parameters;
  std::shared_ptr<EnemySpeedDebuffParameter> _currentParameter;
  engine::Ref<EnemyMovement> _movement;
  engine::Ref<RotateTransform> _rotateTrans;
  float _previousVelocityMultipler = 1.0f;
  float _previousAngleMultipler = 1.0f;
  engine::Ref<engine::Rigidbody2D> _rigidbody;
  engine::Ref<engine::GameObject> _timeSlowVFX;
};
