#include "Pet/Ability/Arrow.h"

#include "Buff/BuffHelper.h"
#include "Buff/EnemySpeedDebuff.h"
#include "Common/SharedPool.h"
#include "Database/Gameplay.h"
#include "Enemy/Boss/BossMovement.h"
#include "Enemy/EnemyValue.h"
#include "Enemy/HitEnemyVFX.h"
#include "Shared/Layers.h"
#include "engine/core/Engine.h"

namespace {
using Pool = SharedPool<Arrow>;
}  // namespace

void Arrow::Reload(const engine::Template& prefab) {
  if (prefab) {
    Pool::Replace(prefab);
  } else {
    Pool::Drop();
  }
}

void Arrow::ClearUP() { Pool::Drop(); }

engine::GameObject* Arrow::Get() { return Pool::Take(); }

void Arrow::Return(engine::GameObject* arrow) { Pool::GiveBack(arrow); }

SimpleObjectPool* Arrow::pool() { return Pool::get(); }

void Arrow::Awake() { HideTail(); }

void Arrow::Reset(int firePower, float duration) {
  _firePower = firePower;
  _frozenDuration = duration;
  // Pooled arrows are reused, so the time restarts for the tail to be delayed again.
  _flightTime = 0.0f;
  HideTail();
}

void Arrow::HideTail() {
  if (engine::GameObject* tail = _tail.Get()) tail->SetActive(false);
}

void Arrow::Update() {
  // Compares the time before and after the step, so the tail is switched on just in the frame that
  // crosses kTailDelay.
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
  // Read before the arrow goes back to the pool, since the effect is placed here afterwards.
  const glm::vec3 at = transform().position();
  // Going inactive takes the arrow out of the rest of this step's contacts: one enemy per arrow.
  Return(gameObject());
  // A boss takes the damage but gets neither the hit effect nor the slowdown.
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
  // Attached to the object holding the EnemyValue, which may be a parent of the collider that was
  // touched.
  buffs->Attach<EnemySpeedDebuff>(value->gameObject(), parameter);
}

void Arrow::RemapRefs(const engine::CloneMap& map) { map.Remap(_tail); }
