#include "Buff/EnemyValueDebuff.h"

#include <algorithm>

#include "Common/SaturatingCast.h"
#include "Enemy/EnemyValue.h"
#include "engine/core/Engine.h"

void EnemyValueDebuff::StartEffect(const std::shared_ptr<BaseBuffParameter>& parameter) {
  BaseBuff::StartEffect(parameter);
  auto p = std::dynamic_pointer_cast<EnemyValueDebuffParameter>(parameter);
  if (!p) return;
  // A shared record is rescheduled by every attach.
  p->timer = engine::Time::time() + p->delay;
  _valueDebuffParams.push_back(p);
  if (!_enemy) _enemy.Reset(gameObject()->GetComponent<EnemyValue>());
}

void EnemyValueDebuff::Step() {
  if (destroyRequested()) return;
  if (_valueDebuffParams.empty()) {
    EndEffect();
    return;
  }
  const float now = engine::Time::time();
  bool fired = false;
  // A hit may kill the enemy and set off other handlers: walk a snapshot.
  const auto due = _valueDebuffParams;
  for (const auto& p : due) {
    if (p->timer > now) continue;
    p->done = true;
    fired = true;
    if (EnemyValue* enemy = _enemy.Get()) enemy->OnHit(SaturatingCast::ToInt(p->firePower));
  }
  if (fired) std::erase_if(_valueDebuffParams, [](const auto& p) { return p->done; });
}
