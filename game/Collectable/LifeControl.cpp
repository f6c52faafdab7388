/*
 * Turns a pickup's durations into two points in game time at Reset, then compares the clock with
 * them in Update to start the blinking and later call the end handler once per life.
 */
#include "Collectable/LifeControl.h"

#include "Shared/Blink.h"
#include "engine/core/Engine.h"

void LifeControl::Reset() {
  const float now = engine::Time::time();
  _lifeEnded = false;
  _lifeEndTime = now + life;
  // With the default durations, a Reset at 20 s blinks from 27 s and ends at 30 s.
  _blinkStartTime = now + life - blinkingTime;
  if (Blink* b = blink.Get()) b->SetEnabled(false);
}

void LifeControl::Update() {
  if (_lifeEnded) return;
  const float now = engine::Time::time();
  if (now >= _lifeEndTime) {
    // Set first: the handler usually hands the pickup back to its pool.
    _lifeEnded = true;
    if (_onLifeEnd) _onLifeEnd(*this);
  } else if (now >= _blinkStartTime) {
    if (Blink* b = blink.Get(); b && !b->enabled()) b->SetEnabled(true);
  }
}

void LifeControl::RemapRefs(const engine::CloneMap& map) { map.Remap(blink); }
