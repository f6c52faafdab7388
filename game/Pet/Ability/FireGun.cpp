#include "Pet/Ability/FireGun.h"

#include <cmath>
#include <memory>

#include "Buff/BuffHelper.h"
#include "Buff/EnemyValueDebuff.h"
#include "Common/SaturatingCast.h"
#include "Enemy/Boss/BossController.h"
#include "Enemy/EnemyController.h"
#include "Enemy/EnemyValue.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void FireGun::Awake() {
  PetAbility::Awake();
  if (engine::GameObject* root = _fireRoot.Get()) root->SetActive(false);
  if (engine::GameObject* area = _colliderGo.Get()) {
    area->SetActive(false);
    _initialLocalPositionY = area->transform().localPosition().y;
    _initialScaleY = area->transform().localScale().y;
  }
  // The flame is stretched by its length over this scale: a flat area could not be.
  if (!(std::fabs(_initialScaleY) > 1e-4f)) {
    engine::Log::Warning("FireGun: the flame's trigger area has no height; 1 is used");
    _initialScaleY = 1.0f;
  }
  _initialStartSpeeds.clear();
  // A missing particle system still gets an entry, so both lists keep matching indices.
  for (auto& ps : _fireChildren) _initialStartSpeeds.push_back(ps ? ps->main.startSpeedMultiplier : 1.0f);
}

void FireGun::Start() {
  const engine::GameObject* root = _fireRoot.Get();
  const float rootY = root ? root->transform().position().y : transform().position().y;
  // With the root at y -4, the top at 6 and an initial scale of 1, this is 10; a value 1 of 0.5
  // then gives a flame of length 5. Without a safe zone the factor stays 1.
  if (std::optional<float> top = SafeZoneTopY("FireGun")) _heightAdapterMultipler = (*top - rootY) / _initialScaleY;
}

void FireGun::OnEnable() {
  if (_state == State_E::Playing) Fire();
}

void FireGun::OnDisable() {
  // The play state is left alone, so OnEnable can bring the stream back in the middle of a play.
  if (engine::GameObject* root = _fireRoot.Get()) root->SetActive(false);
}

void FireGun::Fire() {
  if (engine::GameObject* root = _fireRoot.Get()) root->SetActive(true);
}

void FireGun::StartEffect() {
  _state = State_E::Playing;
  _runTime = 0.0f;
  const PetInfo info = LoadedPetInfo();
  const float value1 = CalculatePetAbilityValue1(info, _petDef);
  const float value2 = CalculatePetAbilityValue2(info, _petDef);
  _firePower = static_cast<float>(AtLeastOne(RawDamage(value2, info, _petDef)));
  Fire();
  const float length = value1 * _heightAdapterMultipler;
  if (engine::GameObject* area = _colliderGo.Get()) {
    area->SetActive(true);
    engine::Transform& t = area->transform();
    glm::vec3 p = t.localPosition();
    // Scaling works about the centre, so the area moves up by half its growth to keep the near end
    // in place: from scale 1 to 5, local y rises by 2.
    p.y = _initialLocalPositionY + (length - _initialScaleY) / 2.0f;
    t.SetLocalPosition(p);
    glm::vec3 s = t.localScale();
    s.y = length;
    t.SetLocalScale(s);
  }
  AdjustFiresHeight(length / _initialScaleY);
}

void FireGun::AdjustFiresHeight(float muitipler) {
  // Computed from the recorded speeds rather than the current ones, so repeated plays do not
  // multiply up.
  for (size_t i = 0; i < _fireChildren.size() && i < _initialStartSpeeds.size(); ++i)
    if (engine::ParticleSystem* ps = _fireChildren[i].Get())
      ps->main.startSpeedMultiplier = _initialStartSpeeds[i] * muitipler;
}

void FireGun::EndEffect() {
  PetAbility::EndEffect();
  if (engine::GameObject* area = _colliderGo.Get()) area->SetActive(false);
  if (engine::GameObject* root = _fireRoot.Get()) root->SetActive(false);
}

void FireGun::OnEnemyTriggerEnter(EnemyController* enemy) {
  if (!enemy) return;
  engine::GameObject* target = enemy->gameObject();
  // Burns still pending (from this flame or a snowstorm's ticks) protect it from a second hit.
  if (target->GetComponent<EnemyValueDebuff>()) return;
  EnemyValue* value = enemy->value.Get();
  if (!value) value = target->GetComponent<EnemyValue>();
  if (value) value->OnHit(SaturatingCast::ToInt(_firePower));
  if (BuffHelper* buffs = BuffHelper::instance()) {
    // A hit of 50 adds three burns of 5, due after 1, 2 and 3 seconds, for 65 in all.
    const int burn = AtLeastOne(_firePower * 0.1f);
    for (int i = 1; i <= 3; ++i) {
      // Each burn needs its own parameter object, since the delays differ.
      auto parameter = std::make_shared<EnemyValueDebuffParameter>();
      parameter->firePower = static_cast<float>(burn);
      parameter->delay = static_cast<float>(i);
      buffs->Attach<EnemyValueDebuff>(target, parameter);
    }
  } else {
    engine::Log::Warning("No buff manager in the scene; the flame's burns are lost");
  }
  InstantiateFire(*enemy);
}

void FireGun::InstantiateFire(EnemyController& enemy) {
  if (!_fireTemplate) return;
  engine::GameObject* fire = _fireTemplate.Instantiate(&enemy.transform(), false);
  if (!fire) return;
  fire->transform().SetLocalPosition(glm::vec3(0.0f));
  const bool boss = dynamic_cast<BossController*>(&enemy) != nullptr;
  // A boss takes the fixed factor whatever its scale; other enemies pass on their own x scale to
  // the particles.
  const float factor = boss ? _bossFireBallMultipler : enemy.transform().localScale().x;
  for (engine::ParticleSystem* ps : fire->GetComponentsInChildren<engine::ParticleSystem>(true))
    ps->main.startSizeMultiplier *= factor;
  // The time runs from the hit, so the effect on an enemy caught late in the play outlasts the
  // flame itself.
  engine::Destroy(fire, duration);
}

void FireGun::RemapRefs(const engine::CloneMap& map) {
  PetAbility::RemapRefs(map);
  map.Remap(_fireRoot, _colliderGo);
  map.Remap(_fireChildren);
}
