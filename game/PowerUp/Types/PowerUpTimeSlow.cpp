#include "PowerUp/Types/PowerUpTimeSlow.h"

#include "Buff/BuffHelper.h"
#include "Buff/EnemySpeedDebuff.h"
#include "Database/Gameplay.h"
#include "Stats/SessionStats.h"

void PowerUpTimeSlow::StartEffect(engine::GameObject* player) {
  PowerUp::StartEffect(player);
  if (SessionStats* session = SessionStats::instance()) session->timeSlow = true;
  _audioHandler.Start(duration);
  auto parameter = std::make_shared<EnemySpeedDebuffParameter>();
  const Gameplay* gameplay = Gameplay::current();
  // Half speed stands in when no gameplay tuning is loaded.
  parameter->multipler = gameplay ? gameplay->timeFrozenSpeedMultipler() : 0.5f;
  parameter->duration = duration;
  parameter->runTime = 0.0f;
  parameter->updateSelf = false;
  parameter->vfxTemplate = _slowDownVfxTemplate;
  if (BuffHelper* buffs = BuffHelper::instance()) _buffInfo = buffs->AttachToEnemies<EnemySpeedDebuff>(parameter, true);
}

void PowerUpTimeSlow::Tick() {
  PowerUp::Tick();
  _audioHandler.Tick();
}

void PowerUpTimeSlow::EndEffect(engine::GameObject* /*player*/) {
  if (SessionStats* session = SessionStats::instance()) session->timeSlow = false;
  // Without a helper at the start there is no handle, so there is nothing to detach.
  if (BuffHelper* buffs = BuffHelper::instance(); buffs && _buffInfo)
    buffs->DetachFromEnemies<EnemySpeedDebuff>(_buffInfo, true);
  _buffInfo.reset();
  _audioHandler.Stop();
}

void PowerUpTimeSlow::OnDestroy() {
  // Normally ended first; a power-up torn down with its scene must not leave its ticking behind.
  _audioHandler.Stop();
}
