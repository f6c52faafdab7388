/*
 * Counts hits down to a death, which Reset undoes by restoring the points and clearing the
 * animator flag.
 */
#include "Player/PlayerHealth.h"

int PlayerHealth::DeadHash() {
  static const int hash = engine::Animator::StringToHash("Dead");
  return hash;
}

void PlayerHealth::Reset() {
  _alive = true;
  _hp = originalHp;
  if (engine::Animator* a = _animator.Get()) a->SetBool(DeadHash(), false);
}

void PlayerHealth::Die() {
  _alive = false;
  if (engine::Animator* a = _animator.Get()) a->SetBool(DeadHash(), true);
  onDied.Raise();
}

void PlayerHealth::HitEnemy() {
  _hp -= 1;
  // Later hits still lower _hp below zero; _alive keeps them from calling Die again.
  if (_hp <= 0 && _alive) Die();
}
