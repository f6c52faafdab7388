/*
 * A start or restart sets an end time on the game clock; the first step past it destroys the
 * component.
 */
#include "Buff/BaseBuff.h"

#include "engine/core/Engine.h"

void BaseBuff::StartEffect(const std::shared_ptr<BaseBuffParameter>& parameter) {
  _duration = parameter ? parameter->duration : 0.0f;
  _timer = engine::Time::time() + _duration;
}

void BaseBuff::EndEffect() {
  if (!destroyRequested()) engine::Destroy(this);
}

void BaseBuff::Step() {
  if (destroyRequested()) return;
  if (_timer < engine::Time::time()) EndEffect();
}
