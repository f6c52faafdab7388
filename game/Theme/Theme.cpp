#include "Theme/Theme.h"

#include <algorithm>

#include "Database/Gameplay.h"
#include "Enemy/EnemyDieVFX.h"
#include "Enemy/HitEnemyVFX.h"
#include "engine/core/Log.h"

Theme::Theme()
    : _enemyColors{{1, 0, 0, 1}, {1, 0, 1, 1}, {1, 0.9215686f, 0.01568628f, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}} {}

engine::Color Theme::RampColor(const std::vector<engine::Color>& colors, int n, float s, float t) {
  // No colours at all: white rather than a read past the end.
  if (colors.empty()) return engine::Color::White();
  if (n > 0 && static_cast<size_t>(n) < colors.size()) {
    float b = 1.0f;
    // Walks down from the top one phase at a time. Five colours give n = 4 and s = 0.25: t = 0.6
    // stops at b = 0.5 with u = 0.4, so 40% of colour 1 and 60% of colour 2.
    for (int i = 0; i < n; ++i) {
      b = b - s;
      if (t >= b) {
        float u = std::clamp((t - b) * static_cast<float>(n), 0.0f, 1.0f);
        const engine::Color& hi = colors[static_cast<size_t>(i)];
        const engine::Color& lo = colors[static_cast<size_t>(i) + 1];
        return engine::Color(lo.r + (hi.r - lo.r) * u, lo.g + (hi.g - lo.g) * u, lo.b + (hi.b - lo.b) * u,
                             lo.a + (hi.a - lo.a) * u);
      }
    }
  }
  return colors.back();
}

engine::Color Theme::GetEnemyColorForValue(float value) const {
  const Gameplay* gp = Gameplay::current();
  float top = gp ? static_cast<float>(gp->topColorValue()) : 1000.0f;
  // A top value of 0 or below would divide by zero: anything above 0 is then at the top.
  float t = top > 0.0f ? value / top : (value > 0.0f ? 1.0f : 0.0f);
  // NaN is the one value unequal to itself, and clamp would let it through.
  t = t != t ? 0.0f : std::clamp(t, 0.0f, 1.0f);
  return RampColor(_enemyColors, _enemyColorPhaseCount, _enemyColorLerpStep, t);
}

void Theme::OnEnable() {
  // A theme enabled while another is current keeps a phase count of 0, so its lookups give the
  // last colour.
  if (s_current) return;
  s_current.Reset(this);
  if (_enemyColors.size() < 2) {
    engine::Log::Error("Enemy colors < 2!");
  } else {
    _enemyColorPhaseCount = static_cast<int>(_enemyColors.size()) - 1;
    _enemyColorLerpStep = 1.0f / static_cast<float>(_enemyColorPhaseCount);
  }
  HitEnemyVFX::Reset(_hitEnemyVFXTemplate);
  EnemyDieVFX::Reset(_enemyDieVFXTemplate);
}

void Theme::StopBeingCurrent() {
  if (s_current.Get() == this) s_current.Reset();
}

void Theme::OnDisable() { StopBeingCurrent(); }
void Theme::OnDestroy() { StopBeingCurrent(); }
