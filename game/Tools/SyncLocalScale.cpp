/*
 * Multiplies the object's starting scale by a factor taken from the parent's local x scale. Start
 * records that starting scale, so successive factors do not accumulate, and later updates write
 * only when the rounded factor changes.
 */
#include "Tools/SyncLocalScale.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"

float SyncLocalScale::MultiplierFor(float parentScaleX) {
  float m = parentScaleX / 0.75f;
  // Two decimals, halves to even (the default rounding mode of nearbyint).
  return static_cast<float>(std::nearbyint(static_cast<double>(m) * 100.0) / 100.0);
}

void SyncLocalScale::Start() {
  if (!parent) {
    engine::Destroy(this);
    return;
  }
  _initLocalScale = _currentLocalScale = transform().localScale();
}

void SyncLocalScale::DoAsyncLocalScale() {
  engine::GameObject* p = parent.Get();
  if (!p) return;
  float m = MultiplierFor(p->transform().localScale().x);
  if (m == _lastMultipler) return;
  _lastMultipler = m;
  if (_syncX) _currentLocalScale.x = _initLocalScale.x * m;
  if (_syncY) _currentLocalScale.y = _initLocalScale.y * m;
  if (_syncZ) _currentLocalScale.z = _initLocalScale.z * m;
  transform().SetLocalScale(_currentLocalScale);
}

void SyncLocalScale::RemapRefs(const engine::CloneMap& map) { map.Remap(parent); }
