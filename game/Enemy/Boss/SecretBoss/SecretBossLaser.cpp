/*
 * Fires the boss's beams in a repeating order within BossLaser's phases. LaserStart shows the
 * effect, lights the beams of the current pattern, sets the matching animator state and moves the
 * index on; a coroutine puts the animator back to 0 after the pose. LaserStop turns off the effect
 * and every beam, whichever pattern lit them.
 */
#include "Enemy/Boss/SecretBoss/SecretBossLaser.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Template.h"

void SecretBossLaser::Start() {
  BossLaser::Start();
  if (engine::GameObject* vfx = _attackStartVfx.Get()) vfx->SetActive(false);
}

void SecretBossLaser::LaserStart() {
  if (engine::GameObject* vfx = _attackStartVfx.Get()) vfx->SetActive(true);
  const int patterns = static_cast<int>(_animationStates.size());
  if (patterns == 0) {
    // Nothing to cycle through: the boss rears up and shows no beam.
    if (!_patternsLogged) engine::Log::Warning("The secret boss has no laser patterns");
    // One flag serves both warnings, so a boss with a bad setup logs once and not at every laser.
    _patternsLogged = true;
    return;
  }
  // Pattern by index: the first beam, the second, then both; an index past these fires nothing.
  struct Pattern {
    bool first, second;
    int state;
  };
  static constexpr Pattern kPatterns[] = {{true, false, 1}, {false, true, 2}, {true, true, 3}};
  if (_currentIndex >= 0 && _currentIndex < 3) {
    const Pattern& p = kPatterns[_currentIndex];
    const size_t needed = p.second ? 2 : 1;
    if (_lasers.size() < needed) {
      if (!_patternsLogged)
        engine::Log::Warning("The secret boss has " + std::to_string(_lasers.size()) + " beams; pattern " +
                             std::to_string(_currentIndex) + " needs " + std::to_string(needed));
      _patternsLogged = true;
    } else {
      if (p.first)
        if (engine::GameObject* beam = _lasers[0].Get()) beam->SetActive(true);
      if (p.second)
        if (engine::GameObject* beam = _lasers[1].Get()) beam->SetActive(true);
      SetState(p.state);
    }
  }
  // Moves on even after a pattern with too few beams: with three entries the index runs 0, 1, 2,
  // 0, so a boss with one beam still fires on pattern 0.
  _currentIndex += 1;
  if (_currentIndex >= patterns) _currentIndex = 0;
  // An earlier reset still waiting would put the animator back to 0 in the middle of the new pose.
  if (_resetRoutine) StopCoroutine(_resetRoutine);
  _resetRoutine = StartCoroutine(ResetAnimatorState());
}

void SecretBossLaser::LaserStop() {
  if (engine::GameObject* vfx = _attackStartVfx.Get()) vfx->SetActive(false);
  for (auto& beam : _lasers)
    if (engine::GameObject* go = beam.Get()) go->SetActive(false);
}

engine::Routine SecretBossLaser::ResetAnimatorState() {
  co_await engine::WaitForSeconds(kAttackPoseSeconds);
  SetState(0);
}

void SecretBossLaser::SetState(int state) {
  if (engine::Animator* animator = _animator.Get()) animator->SetInteger(kStateParameter, state);
}

void SecretBossLaser::RemapRefs(const engine::CloneMap& map) {
  BossLaser::RemapRefs(map);
  map.Remap(_lasers, _animator, _attackStartVfx);
}
