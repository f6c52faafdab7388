/*
 * Each Play adds a shared record whose strength a tween lowers from 1 to 0. LateUpdate drops
 * finished records, sums a random offset from the rest and hands it to the camera. The stored
 * tween only decides whether a shake counts as playing and can be stopped; the offsets come from
 * the list.
 */
#include "Tools/ShakeCamera.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

// Copies the settings only, so a clone starts with no running shakes and does not point at the
// original's camera object.
ShakeCamera::ShakeCamera(const ShakeCamera& other)
    : SceneSingleton<ShakeCamera>(other),
      explosionShake(other.explosionShake),
      groundHitShakes(other.groundHitShakes) {}

void ShakeCamera::Start() { _camera = gameObject(); }

void ShakeCamera::PlayExplosionShake() { Play(explosionShake.shakeMagnitude, explosionShake.shakeDuration); }

void ShakeCamera::PlayGroundHitShake(int hitSize) {
  // Equal or larger hits pass and add a shake to those still running.
  if (_shakeTween && hitSize < _shakingSize) return;
  if (hitSize < 0 || hitSize >= static_cast<int>(groundHitShakes.size())) {
    engine::Log::Error("No ground-hit shake for size index " + std::to_string(hitSize));
    return;
  }
  const ShakeConfiguration& c = groundHitShakes[static_cast<size_t>(hitSize)];
  Play(c.shakeMagnitude, c.shakeDuration);
  _shakingSize = hitSize;
}

void ShakeCamera::Play(glm::vec3 shakeMagnitude, float duration) {
  auto shake = std::make_shared<Running>();
  shake->magnitude = shakeMagnitude;
  _shakes.push_back(shake);
  engine::Tween tween =
      engine::Tweens::Value(this, 1.0f, 0.0f, std::max(duration, 0.0f), [shake](float k) { shake->strength = k; });
  // Held weakly through this component: once it is gone the completion never runs.
  tween.OnComplete([this, shake] {
    shake->done = true;
    _shakeTween.reset();
  });
  _shakeTween = tween;
}

void ShakeCamera::Stop() {
  if (_shakeTween) {
    // Completed through a copy, because the completion callback clears the stored tween.
    engine::Tween t = *_shakeTween;
    t.Complete();
  }
  _shakeTween.reset();
}

void ShakeCamera::LateUpdate() {
  std::erase_if(_shakes, [](const std::shared_ptr<Running>& s) { return s->done; });
  glm::vec3 offset(0.0f);
  for (const auto& s : _shakes) {
    // A magnitude of 0.4 at strength 0.5 gives offsets between -0.2 and 0.2.
    glm::vec3 m = s->magnitude * std::clamp(s->strength, 0.0f, 1.0f);
    offset += glm::vec3(_random.Range(-m.x, m.x), _random.Range(-m.y, m.y), _random.Range(-m.z, m.z));
  }
  // Applied even when no shake is left, which returns the camera to its base position.
  ApplyOffset(offset);
}

void ShakeCamera::OnDisable() {
  // Tweens still running share ownership of their records, so their callbacks keep writing to live
  // memory.
  _shakes.clear();
  ApplyOffset(glm::vec3(0.0f));
}

void ShakeCamera::ApplyOffset(glm::vec3 offset) {
  _offset = offset;
  // Before Start has run, the component's own object is used.
  engine::GameObject* cam = _camera ? _camera : gameObject();
  if (auto* camera = cam->GetComponent<engine::Camera>()) camera->SetShakeOffset(offset);
}
