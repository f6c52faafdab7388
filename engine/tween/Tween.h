#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

/// How the iterations of a looping tween follow each other.
enum class LoopType {
  Restart,   ///< every iteration runs from the start value to the end value
  PingPong,  ///< odd iterations run back from the end value to the start value
};

namespace tween_detail {

/// What the tween system keeps per tween. Owned by the system; handles hold it weakly.
struct TweenState {
  uint64_t id = 0;
  // Weak target: when the object it belongs to is destroyed the tween ends silently.
  std::shared_ptr<ObjectLife> targetLife;
  float duration = 0.0f;
  float delay = 0.0f;
  Ease ease = Ease::Linear;
  std::shared_ptr<const AnimationCurve> curve;
  int loops = 1;  // < 0 endless
  LoopType loopType = LoopType::Restart;
  std::function<void()> begin;       // takes the start value, once the delay is over
  std::function<void(float)> apply;  // applies an eased fraction (0 = start, 1 = end)
  std::function<void()> end;         // optional: applies the end state instead of apply(final)
  std::function<void()> onComplete;

  double elapsed = 0.0;
  bool begun = false;
  bool done = false;  // completed, destroyed or its target gone

  bool TargetGone() const { return targetLife && !targetLife->alive; }
  float Shape(float t) const { return curve ? curve->Evaluate(t) : EvaluateEase(ease, t); }
  /// Advances by dt seconds; returns true when the tween finished in this step (completion due).
  bool Advance(double dt);
  /// The eased fraction at the very end of the last iteration.
  float FinalFraction() const;
  void Begin();
  void ApplyEnd();
};

/// Ends the tween: optionally jumps to its end value first, then runs its completion. Errors
/// thrown by the tween's own callbacks are logged and end the tween, never the frame.
void Finish(TweenState& state, bool jumpToEnd);
/// Logs an error thrown by a tween's callback (`what` null: not a std::exception).
void ReportFailure(const TweenState& state, const char* what);
/// Runs `fn`; a thrown error is logged with the tween's id and returns false. A template so the
/// per-frame step wraps no std::function around each tween.
template <typename Fn>
bool Guarded(const TweenState& state, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    ReportFailure(state, e.what());
  } catch (...) {
    ReportFailure(state, nullptr);
  }
  return false;
}

}  // namespace tween_detail

/// Reusable settings for tweens (ease, delay, loops, completion), applied with Tween::Apply.
struct TweenSettings {
  Ease ease = Ease::Linear;
  std::shared_ptr<const AnimationCurve> curve;  ///< used instead of `ease` when set
  float delay = 0.0f;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  std::function<void()> onComplete;
};

/// Handle of a running tween. Weak: copying is cheap, and a handle of a tween that has ended
/// (completed, destroyed, or whose target object is gone) is simply inactive; every operation on
/// an inactive or empty handle does nothing. The setters are meant to be chained right after the
/// tween is created (before its first frame); they return the handle itself.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<tween_detail::TweenState> state) : state_(std::move(state)) {}

  Tween& SetEase(Ease ease);
  /// A designer curve as the ease (progress 0..1 in, eased fraction out).
  Tween& SetEase(const AnimationCurve& curve);
  Tween& SetEase(std::shared_ptr<const AnimationCurve> curve);
  /// Seconds of scaled time before the tween begins (and takes its start value).
  Tween& SetDelay(float seconds);
  /// `iterations` passes of the tween (-1 or any negative: endless; 0 counts as 1).
  Tween& SetLoops(int iterations, LoopType type = LoopType::Restart);
  /// Runs once after the last iteration has ended (or on Complete), on the main thread, never
  /// inside the call that created the tween. Replaces an earlier callback.
  Tween& OnComplete(std::function<void()> callback);
  Tween& Apply(const TweenSettings& settings);

  /// True while the tween waits for its delay or runs.
  bool IsActive() const;
  /// Stops where it is; no completion.
  void Destroy();
  /// Jumps to the end value of the last iteration (an endless tween: the end of a forward pass)
  /// and runs the completion now.
  void Complete();

 private:
  std::weak_ptr<tween_detail::TweenState> state_;
};

}  // namespace engine
