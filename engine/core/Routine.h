#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

/// A timed routine (C++20 coroutine) run by the engine once per frame after Update.
/// Inside one: co_await WaitForSeconds(s), co_await NextFrame(), co_await WaitUntil(pred),
/// co_await WaitForSecondsRealtime(s), or co_await another Routine to run it to its end.
class Routine {
 public:
  enum class WaitKind { None, Frame, ScaledSeconds, RealSeconds, Until };
  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    double waitUntil = 0.0;
    int64_t waitFrame = 0;
    std::function<bool()> predicate;
    std::coroutine_handle<promise_type> child;
    std::coroutine_handle<promise_type> parent;
    bool done = false;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        h.promise().done = true;
        if (auto p = h.promise().parent) return p;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_), awaitingParent_(o.awaitingParent_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = o.handle_;
      o.handle_ = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a nested routine runs it at once and resumes the caller when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    parent.promise().child = handle_;
    handle_.promise().parent = parent;
    awaitingParent_ = parent;
    return handle_;
  }
  void await_resume() noexcept {
    if (awaitingParent_) awaitingParent_.promise().child = nullptr;
  }

 private:
  Handle handle_ = nullptr;
  Handle awaitingParent_ = nullptr;
};

/// Identifies a running routine for StopCoroutine.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace routine_detail {
double ScaledNow();
double RealNow();
int64_t FrameNow();
}  // namespace routine_detail

/// Waits the given seconds of scaled time (frozen at time scale 0). Zero resumes on the next frame.
struct WaitForSeconds {
  double seconds;
  explicit WaitForSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.waitKind = Routine::WaitKind::ScaledSeconds;
    p.waitUntil = routine_detail::ScaledNow() + seconds;
    p.waitFrame = routine_detail::FrameNow();
  }
  void await_resume() const noexcept {}
};

/// Waits the given seconds of unscaled time.
struct WaitForSecondsRealtime {
  double seconds;
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.waitKind = Routine::WaitKind::RealSeconds;
    p.waitUntil = routine_detail::RealNow() + seconds;
    p.waitFrame = routine_detail::FrameNow();
  }
  void await_resume() const noexcept {}
};

/// Waits one frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.waitKind = Routine::WaitKind::Frame;
    p.waitFrame = routine_detail::FrameNow();
  }
  void await_resume() const noexcept {}
};

/// Waits until the condition holds; checked once per frame, from the next frame on.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.waitKind = Routine::WaitKind::Until;
    p.predicate = std::move(predicate);
    p.waitFrame = routine_detail::FrameNow();
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
