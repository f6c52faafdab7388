/*
 * Flips a set of renderers whenever game time passes the next due time, and shows them on both
 * enabling and disabling.
 */
#include "Shared/Blink.h"

#include "engine/core/Engine.h"

void Blink::OnEnable() {
  SetRenderersVisible(true);
  ScheduleNextBlink();
}

void Blink::Update() {
  if (engine::Time::time() > _nextBlinkTime) {
    SetRenderersVisible(!_visible);
    ScheduleNextBlink();
  }
}

void Blink::OnDisable() { SetRenderersVisible(true); }

void Blink::RemapRefs(const engine::CloneMap& map) { map.Remap(_renderers); }

void Blink::SetRenderersVisible(bool visible) {
  _visible = visible;
  for (auto& r : _renderers)
    if (engine::Renderer* renderer = r.Get()) renderer->SetEnabled(visible);
}

// Counts from now, so a long frame causes one flip and no catching up.
void Blink::ScheduleNextBlink() { _nextBlinkTime = engine::Time::time() + _blinkTime; }
