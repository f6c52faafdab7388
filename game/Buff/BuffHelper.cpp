#include "Buff/BuffHelper.h"

#include "Buff/EnemySpeedDebuff.h"
#include "Enemy/Boss/BossMovement.h"
#include "Enemy/EnemyController.h"
#include "Enemy/EnemyMovement.h"
#include "engine/core/Engine.h"

BaseBuff* BuffHelper::AttachByType(const BuffType& t, engine::GameObject* root,
                                   const std::shared_ptr<BaseBuffParameter>& parameter) {
  if (!root || !t.getOrAdd) return nullptr;
  BaseBuff* buff = t.getOrAdd(*root);
  buff->StartEffect(parameter);
  return buff;
}

void BuffHelper::MonitorNewEnemy(engine::GameObject* enemy) {
  if (!enemy) return;
  // A snapshot: starting an effect must not disturb the walk.
  const auto infos = _enemiesBuffInfos;
  for (const auto& info : infos) AttachByType(info->type, enemy, info->parameter);
}

void BuffHelper::OnEnable() {
  EnemyMovement::onEnemyMovementAwake.Add([this](engine::GameObject* enemy) { MonitorNewEnemy(enemy); }, this);
}

void BuffHelper::OnDisable() { EnemyMovement::onEnemyMovementAwake.RemoveOwner(this); }

void BuffHelper::OnDestroy() {
  // The notification is static: never leave it calling a dead manager.
  EnemyMovement::onEnemyMovementAwake.RemoveOwner(this);
  PersistentSingleton<BuffHelper>::OnDestroy();
}

void BuffHelper::Update() {
  // One clock for a shared slow-down, so it ends on every enemy at once however late each got it.
  const float dt = engine::Time::deltaTime();
  for (const auto& info : _enemiesBuffInfos)
    if (auto* p = dynamic_cast<EnemySpeedDebuffParameter*>(info->parameter.get())) p->runTime += dt;
}

std::vector<EnemyController*> BuffHelper::LiveEnemies() const {
  std::vector<EnemyController*> out;
  if (!aliveEnemies) return out;
  for (const auto& ref : aliveEnemies->Items)
    if (EnemyController* enemy = ref.Get()) out.push_back(enemy);
  return out;
}

bool BuffHelper::IsBoss(const EnemyController& enemy) {
  return dynamic_cast<const BossMovement*>(enemy.movement.Get()) != nullptr;
}
