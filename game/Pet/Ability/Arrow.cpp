#include "Pet/Ability/Arrow.h"

#include "Buff/BuffHelper.h"
#include "Buff/EnemySpeedDebuff.h"
#include "Common/SimpleObjectPool.h"
#include "Database/Gameplay.h"
#include "Enemy/Boss/BossMovement.h"
#include "Enemy/EnemyValue.h"
#include "Enemy/HitEnemyVFX.h"
#include "Shared/Layers.h"
#include "engine/core/Engine.h"

std::unique_ptr<SimpleObjectPool> Arrow::s_bulletPool;

void Arrow::Reload(const engine::Template& prefab) {
  ClearUP();
  if (prefab) s_bulletPool = std::make_unique<SimpleObjectPool>(prefab, 0);
}

void Arrow::ClearUP() {
  if (s_bulletPool) s_bulletPool->Clear();
  s_bulletPool.reset();
}

engine::GameObject* Arrow::Get() { return s_bulletPool ? s_bulletPool->GetPooledObject() : nullptr; }

void Arrow::Return(engine::GameObject* arrow) {
  if (!arrow) return;
  if (s_bulletPool) {
    s_bulletPool->ReturnObjectToPool(arrow);
  } else {
    arrow->SetActive(false);
  }
}

void Arrow::Awake() { HideTail(); }

void Arrow::Reset(int firePower, float duration) {
  _firePower = firePower;
  _frozenDuration = duration;
  _flightTime = 0.0f;
  HideTail();
}

void Arrow::HideTail() {
  if (engine::GameObject* tail = _tail.Get()) tail->SetActive(false);
}

void Arrow::Update() {
  const bool wasHidden = _flightTime < kTailDelay;
  _flightTime += engine::Time::deltaTime();
  if (wasHidden && _flightTime >= kTailDelay)
    if (engine::GameObject* tail = _tail.Get()) tail->SetActive(true);
}

void Arrow::OnTriggerEnter2D(engine::Collider2D& other) {
  const int layer = other.layer();
  if (layer == Layers::Recycle()) {
    HideTail();
    Return(gameObject());
    return;
  }
  if (layer != Layers::Enemy()) return;
  engine::GameObject* touched = other.gameObject();
  EnemyValue* value = touched->GetComponentInParent<EnemyValue>();
  if (!value) return;
  value->OnHit(_firePower);
  HideTail();
  const glm::vec3 at = transform().position();
  // Going inactive takes the arrow out of the rest of this step's contacts: one enemy per arrow.
  Return(gameObject());
  if (touched->GetComponentInParent<BossMovement>()) return;
  if (engine::GameObject* vfx = HitEnemyVFX::GetVFX()) {
    vfx->transform().SetPosition(at);
    vfx->SetActive(true);
  }
  BuffHelper* buffs = BuffHelper::instance();
  if (!buffs) return;
  auto parameter = std::make_shared<EnemySpeedDebuffParameter>();
  const Gameplay* gameplay = Gameplay::current();
  parameter->multipler = gameplay ? gameplay->timeFrozenSpeedMultipler() : 0.5f;
  parameter->duration = _frozenDuration;
  parameter->runTime = 0.0f;
  parameter->updateSelf = true;
  parameter->vfxTemplate = _stunVfxTemplate;
  buffs->Attach<EnemySpeedDebuff>(value->gameObject(), parameter);
}

void Arrow::RemapRefs(const engine::CloneMap& map) { map.Remap(_tail); }
