#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {
// The last engine asked for and its tween system: every tween started asks, and the engine's
// system list is searched by type. A system never leaves its engine before it is destroyed, and
// its destructor forgets it here, so the pair is never stale.
const Engine* g_lastEngine = nullptr;
TweenSystem* g_lastSystem = nullptr;
}  // namespace

TweenSystem& TweenSystem::Of(Engine& engine) {
  if (g_lastSystem && g_lastEngine == &engine) return *g_lastSystem;
  TweenSystem* s = engine.GetSystem<TweenSystem>();
  if (!s) s = engine.AddSystem<TweenSystem>();
  g_lastEngine = &engine;
  g_lastSystem = s;
  return *s;
}

TweenSystem::~TweenSystem() {
  if (g_lastSystem != this) return;
  g_lastSystem = nullptr;
  g_lastEngine = nullptr;
}

TweenSystem& TweenSystem::Current() { return Of(Engine::Current()); }

Tween TweenSystem::Start(std::shared_ptr<tween_detail::TweenState> state, const Object* target) {
  state->id = nextId_++;
  if (target) state->targetLife = target->life();
  Tween handle{state};
  added_.push_back(std::move(state));
  return handle;
}

void TweenSystem::BeginFrame() {
  if (added_.empty()) return;
  running_.insert(running_.end(), std::make_move_iterator(added_.begin()), std::make_move_iterator(added_.end()));
  added_.clear();
}

void TweenSystem::Update(float dt) {
  if (dt > 0.0f) {
    // Index loop over the tweens present now: completions may add tweens (they go to added_) or
    // end others (they are only marked), so the list itself does not change under the loop.
    size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
      // running_ is neither grown nor swept before the loop ends, so the state stays put.
      tween_detail::TweenState& s = *running_[i];
      if (s.done) continue;
      if (s.TargetGone()) {
        s.done = true;
        continue;
      }
      bool finished = false;
      if (!tween_detail::Guarded(s, [&] { finished = s.Advance(dt); })) {
        s.done = true;
        s.onComplete = nullptr;
        continue;
      }
      if (finished) tween_detail::Finish(s, false);
    }
  }
  Sweep();
}

void TweenSystem::Sweep() {
  auto gone = [](const std::shared_ptr<tween_detail::TweenState>& s) { return s->done || s->TargetGone(); };
  running_.erase(std::remove_if(running_.begin(), running_.end(), gone), running_.end());
}

size_t TweenSystem::activeCount() const {
  auto live = [](const std::shared_ptr<tween_detail::TweenState>& s) { return !s->done && !s->TargetGone(); };
  return static_cast<size_t>(std::count_if(running_.begin(), running_.end(), live) +
                             std::count_if(added_.begin(), added_.end(), live));
}

void TweenSystem::DestroyAll() {
  for (auto& s : running_) s->done = true;
  for (auto& s : added_) s->done = true;
  added_.clear();
  // The list is swept by the next Update: this may be called from inside a completion.
}

}  // namespace engine
