#include "Collectable/Gem/GemDummy.h"

#include <algorithm>

#include "Common/SharedPool.h"
#include "UI/Gems/LevelGemBar.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace {
using Pool = SharedPool<GemDummy>;
}  // namespace

void GemDummy::Init(const engine::Template& prefab) { Pool::Replace(prefab); }

engine::GameObject* GemDummy::GetGemDummy() { return Pool::Take(); }

void GemDummy::ReturnGemDummy(engine::GameObject* gemDummy) { Pool::GiveBack(gemDummy); }

SimpleObjectPool* GemDummy::pool() { return Pool::get(); }

engine::Rect GemDummy::RectTransformToScreenSpace(const engine::GameObject& element) {
  if (const engine::RectTransform* rect = engine::RectTransform::Of(&element)) {
    glm::vec2 corners[4];
    rect->GetScreenCorners(corners);
    // The box is grown around all four corners, so neither their order nor a rotated element
    // matters.
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const glm::vec2& c : corners) {
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
    return engine::Rect::MinMax(lo, hi);
  }
  // Not a UI element: its position stands for a screen point.
  glm::vec3 p = element.transform().position();
  // With a size of zero, the centre that InitTarget asks for is the point itself.
  return {p.x, p.y, 0.0f, 0.0f};
}

void GemDummy::InitTarget() {
  // Once taken, the target stays as it is even if the icon or the camera moves, until
  // ForgetTarget.
  if (s_targetInited) return;
  LevelGemBar* bar = LevelGemBar::instance();
  engine::GameObject* icon = bar ? bar->GetGemIcon() : nullptr;
  engine::Camera* camera = engine::Camera::main();
  // Without a counter on screen yet, a later copy takes the target.
  if (!icon || !camera) return;
  glm::vec2 centre = RectTransformToScreenSpace(*icon).center();
  s_targetPosition = camera->ScreenToWorldPoint({centre.x, centre.y, 0.0f});
  s_targetInited = true;
}

void GemDummy::Restart(const GemInfo& gemInfo, const engine::Transform& gem) {
  if (engine::Renderer* renderer = _renderer.Get()) renderer->SetSharedMaterial(gemInfo.material);
  _value = gemInfo.value;
  // Copies are reused, so the clock must go back to zero; otherwise the old elapsed time would end
  // the new flight at once.
  _timeElapsed = 0.0f;
  _startPosition = gem.position();
  _angles = gem.eulerAngles();
  transform().SetPosition(_startPosition);
  transform().SetEulerAngles(_angles);
}

void GemDummy::Start() { InitTarget(); }

void GemDummy::Update() {
  const float dt = engine::Time::deltaTime();
  _timeElapsed += dt;
  if (_timeElapsed > _duration) {
    Finish();
    return;
  }
  // The position is computed from the start rather than step by step, so uneven frames add no
  // drift: 0.1 s into a 0.4 s flight, t is 0.25. The test on _duration avoids dividing by zero
  // when no time has passed either.
  const float t = _duration > 0.0f ? std::clamp(_timeElapsed / _duration, 0.0f, 1.0f) : 1.0f;
  transform().SetPosition(_startPosition + (s_targetPosition - _startPosition) * t);
  _angles += _rotateSpeed * dt;
  transform().SetEulerAngles(_angles);
}

void GemDummy::Finish() {
  if (LevelGemBar* bar = LevelGemBar::instance()) bar->CollectGem(_value);
  ReturnGemDummy(gameObject());
}
