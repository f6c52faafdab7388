#pragma once
#include <string>
#include <vector>

#include "Enemy/Boss/BossLaser.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"

/// The secret boss's laser: three patterns in turn (its first beam, its second beam, then both),
/// each opened by a short attack pose of its animator.
class SecretBossLaser : public BossLaser {
 public:
  ENGINE_CLONEABLE(SecretBossLaser)

  /// The beams; the patterns need two.
  std::vector<engine::Ref<engine::GameObject>> _lasers;
  engine::Ref<engine::Animator> _animator;
  /// Shown while firing.
  engine::Ref<engine::GameObject> _attackStartVfx;
  /// One entry per pattern; only the count is read.
  std::vector<std::string> _animationStates{"Attack1", "Attack2", "Attack"};
  int _currentIndex = 0;

  SecretBossLaser() = default;

  /// The animator's integer parameter of the attack pose.
  static constexpr const char* kStateParameter = "state";
  /// Seconds the attack pose is held before the animator goes back to state 0.
  static constexpr double kAttackPoseSeconds = 0.3;

  void Start() override;
  void LaserStart() override;
  void LaserStop() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  engine::Routine ResetAnimatorState();
  void SetState(int state);
  engine::RoutineHandle _resetRoutine;
  bool _patternsLogged = false;
};
