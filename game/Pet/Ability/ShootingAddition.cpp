/*
 * Attaches two buffs to the player and hangs an effect on it, keeping references so that EndEffect
 * can end whatever still runs. Both buffs are given the play's duration, so they can also run out
 * by themselves. Without a player neither buffs nor effect are made; without a buff manager the
 * effect still appears.
 */
#include "Pet/Ability/ShootingAddition.h"

#include <memory>

#include "Buff/BuffHelper.h"
#include "Buff/PlayerFirePowerBuff.h"
#include "Buff/PlayerFireRateBuff.h"
#include "Player/PlayerController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {
// The percentage becomes a fraction: 25 gives a multipler of 0.25.
std::shared_ptr<BaseBuffParameter> Raise(float percent, float duration) {
  auto parameter = std::make_shared<BaseBuffParameter>();
  parameter->multipler = percent / 100.0f;
  parameter->duration = duration;
  return parameter;
}
}  // namespace

void ShootingAddition::StartEffect() {
  PetAbility::StartEffect();
  const PetInfo info = LoadedPetInfo();
  const float value1 = CalculatePetAbilityValue1(info, _petDef);
  const float value2 = CalculatePetAbilityValue2(info, _petDef);
  PlayerController* player = _player.Get();
  BuffHelper* buffs = BuffHelper::instance();
  if (!player) return;
  if (buffs) {
    _fireRateBuff.Reset(buffs->Attach<PlayerFireRateBuff>(player->gameObject(), Raise(value1, duration)));
    _firePowerBuff.Reset(buffs->Attach<PlayerFirePowerBuff>(player->gameObject(), Raise(value2, duration)));
  } else {
    engine::Log::Warning("No buff manager in the scene; the pet cannot raise the player's fire");
  }
  // An effect left from an earlier start goes first, as the reference holds just one.
  if (engine::GameObject* old = _additionVfx.Get()) engine::Destroy(old);
  _additionVfx.Reset(_playerVfxTemplate ? _playerVfxTemplate.Instantiate(&player->transform(), false) : nullptr);
}

void ShootingAddition::EndEffect() {
  PetAbility::EndEffect();
  // Each buff restores the value it raised; one that ended by itself is already gone.
  if (PlayerFireRateBuff* buff = _fireRateBuff.Get(); buff && !buff->destroyRequested()) buff->EndEffect();
  if (PlayerFirePowerBuff* buff = _firePowerBuff.Get(); buff && !buff->destroyRequested()) buff->EndEffect();
  // Dropped so that a later call of EndEffect cannot end the same buffs again.
  _fireRateBuff.Reset();
  _firePowerBuff.Reset();
  if (engine::GameObject* vfx = _additionVfx.Get()) engine::Destroy(vfx);
  _additionVfx.Reset();
}
