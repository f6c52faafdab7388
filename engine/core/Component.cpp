#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

Component::~Component() = default;

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!gameObject_ || destroyed_) return;
  if (enabled) {
    if (gameObject_->activeInHierarchy()) {
      CallAwake();
      CallEnable();
    }
  } else {
    CallDisable();
  }
}

void Component::CallAwake() {
  if (awoken_) return;
  awoken_ = true;
  Awake();
}

void Component::CallEnable() {
  // Whatever the callbacks of a dying tree do (a blink showing its renderers again in OnDisable),
  // nothing in it comes back: it would be registered for updates and freed a moment later.
  if (enableCalled_ || destroyed_ || destroyRequested_ || gameObject_->destroyRequested()) return;
  enableCalled_ = true;
  Engine* e = gameObject_->engine();
  e->RegisterActive(this);
  if (!started_) e->QueueStart(this);
  OnEnable();
}

void Component::CallDisable() {
  if (!enableCalled_) return;
  enableCalled_ = false;
  gameObject_->engine()->UnregisterActive(this);
  OnDisable();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!gameObject_ || !gameObject_->activeInHierarchy()) return {};
  return gameObject_->engine()->StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
  if (gameObject_) gameObject_->engine()->StopRoutine(handle);
}

void Component::StopAllCoroutines() {
  if (gameObject_) gameObject_->engine()->StopRoutinesOf(this);
}

}  // namespace engine
