/*
 * Drives one fist through three states: waiting, moving and exploding. Awake hides the model,
 * Start finds the fallback object and works out the damage, and Update then searches, flies or
 * does nothing, depending on the state. FindNearestTraget is the step that leads from waiting to
 * moving, and Strike ends the flight. The list of claimed enemies and the "Top" handle are static,
 * so all fists share them, and a claim made by one fist steers the others elsewhere.
 */
#include "PowerUp/Types/FistMovement.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "Enemy/EnemyController.h"
#include "Enemy/EnemyValue.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "Tools/AudioController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// An object marked for destruction can still be reached through its handle, so a null check alone
// would let a fist chase something already on its way out.
bool Vanished(const engine::Ref<engine::GameObject>& ref) {
  engine::GameObject* go = ref.Get();
  return !go || go->destroyRequested();
}

void PlayClip(const engine::AudioClipRef& clip, float volume) {
  if (AudioController* audio = AudioController::instance()) audio->PlayAudio(clip, volume);
}

}  // namespace

void FistMovement::Awake() {
  if (engine::GameObject* model = _model.Get()) model->SetActive(false);
}

void FistMovement::Start() {
  // The handle of an earlier scene's "Top" reads as gone after a scene load.
  if (Vanished(_topTransform)) {
    _topTransform.Reset(engine::Engine::Current().Find("Top"));
    if (!_topTransform) engine::Log::Warning("top game object == null");
  }
  SessionStats* session = SessionStats::instance();
  const LevelStats* level = session ? session->currentLevel() : nullptr;
  // A quarter of the damage the player deals per second, cut to a whole number and at least 1: 8
  // bullets a second at power 3 give 6, while a missing level gives 1.
  const float raw = level ? level->bulletsPerSecond * level->firePower * 0.25f : 0.0f;
  _power = std::max(1, static_cast<int>(std::trunc(raw)));
}

void FistMovement::Update() {
  // A fist heading for "Top" searches again each frame, so an enemy that appears meanwhile still
  // draws it away.
  if (_state == State::Moving && (Vanished(_target) || _target.Get() == _topTransform.Get())) {
    FindNearestTraget();
    if (!_target) {
      if (Vanished(_topTransform)) {
        // Nowhere to go: vanish rather than fly off for ever.
        _state = State::Explode;
        engine::Destroy(gameObject());
        return;
      }
      _target = _topTransform;
      _state = State::Moving;
    }
  }
  if (_state == State::Moving) {
    Move();
  } else if (_state == State::WaitTarget) {
    FindNearestTraget();
  }
}

void FistMovement::FindNearestTraget() {
  // The old target is dropped first, so each early return below leaves the fist without one, which
  // is what Update tests for.
  _target.Reset();
  // Claims on vanished enemies are purged here, which keeps the shared list from growing through a
  // long run.
  std::erase_if(_currentTargetList, Vanished);
  if (!_aliveEnemies) return;
  const glm::vec3 from = transform().position();
  // Also the search range: an enemy 10000 units away or farther is not chosen.
  float best = 10000.0f;
  EnemyController* chosen = nullptr;
  for (const auto& ref : _aliveEnemies->Items) {
    EnemyController* enemy = ref.Get();
    if (!enemy || enemy->gameObject()->destroyRequested()) continue;
    engine::GameObject* go = enemy->gameObject();
    if (std::find(_currentTargetList.begin(), _currentTargetList.end(), engine::Ref<engine::GameObject>(go)) !=
        _currentTargetList.end())
      continue;
    const glm::vec3 at = enemy->transform().position();
    const float d = glm::length(glm::vec3(at.x, 0.0f, at.z) - from);
    if (d < best) {
      best = d;
      chosen = enemy;
    }
  }
  if (!chosen) return;
  _target.Reset(chosen->gameObject());
  _state = State::Moving;
  _currentTargetList.emplace_back(chosen->gameObject());
  if (engine::GameObject* model = _model.Get()) model->SetActive(true);
  // Leaves the fire point but keeps the world pose, so the player's later movement no longer drags
  // the fist along.
  if (transform().parent()) transform().SetParent(nullptr, true);
  PlayClip(_fireAudioClip, _volume);
}

glm::vec3 FistMovement::Steer(glm::vec3 up, glm::vec3 direction) {
  const float upLength = glm::length(up);
  // With no direction to turn to, the old heading is kept at unit length; a zero heading becomes
  // straight up.
  if (glm::length(direction) <= 0.00001f) return upLength > 0.0f ? up / upLength : glm::vec3(0, 1, 0);
  if (upLength <= 0.00001f) return direction;
  up /= upLength;
  const float cosine = std::clamp(glm::dot(up, direction), -1.0f, 1.0f);
  const float theta = std::acos(cosine);
  // An angle of 9 degrees or less snaps to the target direction, which ends the otherwise endless
  // series of ever smaller turns.
  if (glm::degrees(theta) / 90.0f <= 0.1f) return direction;
  constexpr float t = 0.2f;
  const float sine = std::sin(theta);
  glm::vec3 turned;
  if (sine < 1e-4f) {
    // Exactly backwards: any turn is as good as another, so turn in the screen's plane.
    glm::vec3 side = glm::cross(glm::vec3(0, 0, 1), up);
    if (glm::length(side) < 1e-4f) side = glm::vec3(1, 0, 0);
    side = glm::normalize(side);
    turned = std::cos(t * theta) * up + std::sin(t * theta) * side;
  } else {
    // Spherical interpolation by a fifth of the angle: from 90 degrees off, one call turns 18
    // degrees and leaves 72. It divides by the sine, hence the separate branch for nearly opposite
    // directions.
    turned = (std::sin((1.0f - t) * theta) * up + std::sin(t * theta) * direction) / sine;
  }
  return glm::normalize(turned);
}

void FistMovement::Move() {
  engine::GameObject* target = _target.Get();
  if (!target) return;
  const glm::vec3 here = transform().position();
  const glm::vec3 there = target->transform().position();
  const glm::vec2 offset(there.x - here.x, there.y - here.y);
  const float a = glm::length(offset);
  // The rest of the step still runs after a strike; the state is then Explode, so Update does not
  // move or strike again.
  if (a < distanceThreshold) Strike();
  const glm::vec3 direction = a > 0.00001f ? glm::vec3(offset / a, 0.0f) : glm::vec3(0.0f);
  const glm::vec3 up = Steer(transform().up(), direction);
  transform().SetRotation(glm::rotation(glm::vec3(0, 1, 0), up));
  transform().SetPosition(here + up * speed * engine::Time::deltaTime());
}

void FistMovement::Strike() {
  _state = State::Explode;
  engine::Destroy(gameObject());
  PlayClip(_hitedAudioClip, _volume);
  engine::GameObject* target = _target.Get();
  if (!target || target == _topTransform.Get()) return;
  // Gives up the claim, so an enemy that survives the hit can be chosen by another fist.
  std::erase(_currentTargetList, engine::Ref<engine::GameObject>(target));
  if (EnemyValue* value = target->GetComponentInParent<EnemyValue>()) value->OnHit(_power);
}

void FistMovement::CleanUpCurrentTarget() { _currentTargetList.clear(); }

void FistMovement::RemapRefs(const engine::CloneMap& map) { map.Remap(_model, _target); }
