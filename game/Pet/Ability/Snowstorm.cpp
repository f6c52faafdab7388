#include "Pet/Ability/Snowstorm.h"

#include <algorithm>

#include "Buff/BuffHelper.h"
#include "Buff/EnemySpeedDebuff.h"
#include "Buff/EnemyValueDebuff.h"
#include "Common/SaturatingCast.h"
#include "Database/Gameplay.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void Snowstorm::Awake() {
  PetAbility::Awake();
  if (engine::GameObject* wand = wandVfx.Get()) wand->SetActive(false);
}

void Snowstorm::ShowVisuals(bool shown) {
  if (engine::GameObject* snowfall = _snow.Get()) snowfall->SetActive(shown);
  if (engine::GameObject* wand = wandVfx.Get()) wand->SetActive(shown);
}

void Snowstorm::OnEnable() {
  if (_state == State_E::Playing) ShowVisuals(true);
}

void Snowstorm::OnDisable() { ShowVisuals(false); }

void Snowstorm::StartEffect() {
  PetAbility::StartEffect();
  const PetInfo info = LoadedPetInfo();
  const float value1 = CalculatePetAbilityValue1(info, _petDef);
  const Gameplay* gameplay = Gameplay::current();
  const float floor = gameplay ? gameplay->timeFrozenSpeedMultipler() : 0.5f;
  BuffHelper* buffs = BuffHelper::instance();
  if (buffs) {
    auto slow = std::make_shared<EnemySpeedDebuffParameter>();
    // A value 1 of 30 leaves 0.7 of the speed; 80 would leave 0.2 but is held at the floor, which
    // is 0.5 when there is no Gameplay.
    slow->multipler = std::max(1.0f - value1 / 100.0f, floor);
    slow->runTime = 0.0f;
    slow->duration = duration;
    slow->updateSelf = false;
    _speedBuffInfo = buffs->AttachToEnemies<EnemySpeedDebuff>(slow, true);

    const int count = SaturatingCast::ToInt(duration);
    // A count of 0 means no ticks, and would divide by zero below.
    if (count >= 1) {
      const float value2 = CalculatePetAbilityValue2(info, _petDef);
      const int total = SaturatingCast::ToInt(RawDamage(value2, info, _petDef));
      // Integer division drops the remainder: 100 over 6 ticks gives 16 each, 96 in all. A total
      // smaller than the count still deals 1 per tick.
      const int perTick = std::max(total / count, 1);
      for (int i = 0; i < count; ++i) {
        auto tick = std::make_shared<EnemyValueDebuffParameter>();
        tick->firePower = static_cast<float>(perTick);
        // Delays begin at 0, so five ticks are due at 0, 1, 2, 3 and 4 seconds.
        tick->delay = static_cast<float>(i);
        _valueBuffInfoList.push_back(buffs->AttachToEnemies<EnemyValueDebuff>(tick, false));
      }
    }
  } else {
    engine::Log::Warning("No buff manager in the scene; the snowstorm neither slows nor hurts");
  }
  if (snowTemplate) {
    if (engine::GameObject* old = _snow.Get()) engine::Destroy(old);
    _snow.Reset(snowTemplate.Instantiate());
  }
  if (engine::GameObject* wand = wandVfx.Get()) wand->SetActive(true);
}

void Snowstorm::EndEffect() {
  PetAbility::EndEffect();
  if (BuffHelper* buffs = BuffHelper::instance()) {
    // Ends every live enemy's slow-down, whatever its source: one speed effect per enemy.
    if (_speedBuffInfo) buffs->DetachFromEnemies<EnemySpeedDebuff>(_speedBuffInfo, true);
    // Ticks already scheduled still land; enemies arriving from now on get none.
    for (const auto& info : _valueBuffInfoList) buffs->DetachFromEnemies<EnemyValueDebuff>(info, false);
  }
  _speedBuffInfo.reset();
  // Emptied so that the next play's end does not detach these records a second time.
  _valueBuffInfoList.clear();
  if (engine::GameObject* snowfall = _snow.Get()) engine::Destroy(snowfall);
  _snow.Reset();
  if (engine::GameObject* wand = wandVfx.Get()) wand->SetActive(false);
}

void Snowstorm::RemapRefs(const engine::CloneMap& map) {
  PetAbility::RemapRefs(map);
  map.Remap(wandVfx);
}
