/*
 * Steps a tween from its delay to its completion. Advance adds up time, calls Begin once the delay
 * is over, then splits the time into a pass number and a fraction, which Shape eases for apply.
 * When it returns true the end state is already applied, so only the completion is left for
 * Finish. Complete has Finish apply the end state first. The handle's methods lock the weak state
 * and do nothing once it is gone.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace tween_detail {

void TweenState::Begin() {
  // Set before the callback, so a begin that completes its own tween is not begun twice.
  begun = true;
  if (begin) begin();
}

void TweenState::ApplyEnd() {
  if (end) {
    end();
  } else {
    apply(FinalFraction());
  }
}

float TweenState::FinalFraction() const {
  // Counted from 0: PingPong with 2 loops has last = 1, a backward pass ending at the start value;
  // with 3 it ends at the end value.
  int last = loops < 0 ? 0 : loops - 1;
  bool backward = loopType == LoopType::PingPong && last % 2 == 1;
  return backward ? Shape(0.0f) : Shape(1.0f);
}

bool TweenState::Advance(double dt) {
  elapsed += dt;
  if (!begun) {
    if (elapsed < delay) return false;
    Begin();
  }
  double t = elapsed - delay;
  // Written as a negation so that NaN counts as no length too.
  if (!(duration > 0.0f)) {
    if (loops < 0) {
      // An endless tween of no length has nothing to play: it holds its end value.
      apply(Shape(1.0f));
      return false;
    }
    ApplyEnd();
    return true;
  }
  // With duration 2, t = 5 gives 2.5 passes: pass 2, local 0.5, forward because 2 is even.
  double passes = t / duration;
  if (loops >= 0 && passes >= loops) {
    ApplyEnd();
    return true;
  }
  double pass = std::floor(passes);
  float local = static_cast<float>(passes - pass);
  bool backward = loopType == LoopType::PingPong && static_cast<int64_t>(pass) % 2 == 1;
  apply(backward ? Shape(1.0f - local) : Shape(local));
  return false;
}

void ReportFailure(const TweenState& state, const char* what) {
  if (what) {
    Log::Error("Tween " + std::to_string(state.id) + " failed: " + what);
  } else {
    Log::Error("Tween " + std::to_string(state.id) + " failed with an unknown error");
  }
}

void Finish(TweenState& state, bool jumpToEnd) {
  state.done = true;
  if (jumpToEnd) {
    bool ok = Guarded(state, [&state] {
      if (!state.begun) state.Begin();
      state.ApplyEnd();
    });
    if (!ok) {
      // A tween whose end state could not be applied drops its completion.
      state.onComplete = nullptr;
      return;
    }
  }
  // Moved out first, so a callback that calls Destroy on its own tween does not delete the
  // function being run.
  auto callback = std::move(state.onComplete);
  state.onComplete = nullptr;
  if (callback) Guarded(state, [&callback] { callback(); });
}

}  // namespace tween_detail

Tween& Tween::SetEase(Ease ease) {
  if (auto s = state_.lock()) {
    s->ease = ease;
    // Shape prefers a curve to the ease, so an old one has to go.
    s->curve.reset();
  }
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) { return SetEase(std::make_shared<const AnimationCurve>(curve)); }

Tween& Tween::SetEase(std::shared_ptr<const AnimationCurve> curve) {
  if (auto s = state_.lock()) s->curve = std::move(curve);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto s = state_.lock()) s->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetLoops(int iterations, LoopType type) {
  if (auto s = state_.lock()) {
    s->loops = iterations < 0 ? -1 : (iterations == 0 ? 1 : iterations);
    s->loopType = type;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto s = state_.lock()) s->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::Apply(const TweenSettings& settings) {
  if (settings.curve) {
    SetEase(settings.curve);
  } else {
    SetEase(settings.ease);
  }
  SetDelay(settings.delay);
  SetLoops(settings.loops, settings.loopType);
  // Settings without a completion keep the callback the tween already has.
  if (settings.onComplete) OnComplete(settings.onComplete);
  return *this;
}

bool Tween::IsActive() const {
  auto s = state_.lock();
  return s && !s->done && !s->TargetGone();
}

void Tween::Destroy() {
  if (auto s = state_.lock()) {
    s->done = true;
    s->onComplete = nullptr;
  }
}

void Tween::Complete() {
  auto s = state_.lock();
  if (!s || s->done) return;
  if (s->TargetGone()) {
    s->done = true;
    return;
  }
  // Finish marks it done first, so a completion that completes this tween again does nothing.
  tween_detail::Finish(*s, true);
}

}  // namespace engine
