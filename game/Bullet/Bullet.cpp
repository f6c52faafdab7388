#include "Bullet/Bullet.h"

#include <algorithm>
#include <cmath>

#include "Common/SharedPool.h"
#include "Database/Gameplay.h"
#include "Enemy/EnemyValue.h"
#include "Enemy/HitEnemyVFX.h"
#include "Shared/Layers.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {
using Pool = SharedPool<Bullet>;
}  // namespace

void Bullet::Reload(const engine::Template& prefab) {
  if (!prefab) {
    engine::Log::Error("Bullet: no bullet template; the player fires nothing");
    Pool::Drop();
    return;
  }
  Pool::Replace(prefab);
}

engine::GameObject* Bullet::GetBullet() { return Pool::Take(); }

void Bullet::ReturnBullect(engine::GameObject* bullet) { Pool::GiveBack(bullet); }

SimpleObjectPool* Bullet::pool() { return Pool::get(); }

void Bullet::Awake() { _rigidbody = GetComponent<engine::Rigidbody2D>(); }

float Bullet::SlideX(float startX, float endX, float progress) {
  // From 0 to 2, progress 0.25 gives 0.5; the clamp keeps x between the two ends.
  return startX + (endX - startX) * std::clamp(progress, 0.0f, 1.0f);
}

void Bullet::Reset(float xPosStart, const glm::vec3& position, int power, int angle) {
  _shiftStartX = xPosStart;
  _shiftEndX = position.x;
  transform().SetPosition({xPosStart, position.y, position.z});
  _shifting = false;
  // An angled bullet keeps its course from xPosStart, so position.x plays no part in its flight.
  if (angle == 0 && _shiftStartX != _shiftEndX) {
    _shifting = true;
    _shiftProgress = 0.0f;
  }
  _firePower = power;
  const Gameplay* gameplay = Gameplay::current();
  const float s = gameplay ? gameplay->bulletSpeed() : 10.0f;
  glm::vec2 velocity{0.0f, s};
  if (angle != 0) {
    const float radians = static_cast<float>(angle) * 3.14159265358979f / 180.0f;
    // The angle is measured from straight up, positive towards +x: 30 at speed 10 gives about (5,
    // 8.66).
    velocity = {std::sin(radians) * s, std::cos(radians) * s};
    transform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(-angle)});
  } else {
    // A reused bullet may still carry the tilt of an earlier angled shot.
    transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  }
  if (engine::Rigidbody2D* body = _rigidbody.Get()) body->SetVelocity(velocity);
}

void Bullet::Update() {
  if (!_shifting) return;
  // The slide takes a tenth of a second: a 0.02 s frame adds 0.2.
  _shiftProgress += engine::Time::deltaTime() * 10.0f;
  float x;
  if (_shiftProgress >= 1.0f) {
    x = _shiftEndX;
    _shifting = false;
  } else {
    x = SlideX(_shiftStartX, _shiftEndX, _shiftProgress);
  }
  // Only x is replaced, so the height the body has reached is kept.
  glm::vec3 p = transform().position();
  p.x = x;
  transform().SetPosition(p);
}

void Bullet::OnTriggerEnter2D(engine::Collider2D& other) {
  const int layer = other.layer();
  if (layer == Layers::Enemy()) {
    if (EnemyValue* value = other.gameObject()->GetComponentInParent<EnemyValue>()) {
      value->OnHit(_firePower);
      if (engine::GameObject* vfx = HitEnemyVFX::GetVFX()) {
        vfx->transform().SetPosition(transform().position());
        vfx->SetActive(true);
      }
    }
    // Going inactive takes the bullet out of the rest of this step's contacts: one enemy per bullet.
    ReturnBullect(gameObject());
  } else if (layer == Layers::Recycle()) {
    ReturnBullect(gameObject());
  }
}

void Bullet::RemapRefs(const engine::CloneMap& map) { map.Remap(_rigidbody); }
