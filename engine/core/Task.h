#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {

enum class TaskStatus { Pending, Completed, Faulted };

namespace task_detail {

std::string Describe(const std::exception_ptr& e);

/// Marks the promises of task coroutines, the only coroutines a task resumes.
struct PromiseTag {};

template <typename T>
struct Value {
  std::optional<T> value;
};
template <>
struct Value<void> {};

/// Resumes a suspended task coroutine once. A suspended coroutine belongs to what will resume it:
/// when every copy of its resumer is dropped unrun (the source of the awaited task went away
/// with the world, an upload that never ends), its frame is destroyed with it rather than left
/// suspended for ever.
class Resumer {
 public:
  explicit Resumer(std::coroutine_handle<> h) : frame_(std::make_shared<Frame>(h)) {}
  void operator()() const {
    if (std::coroutine_handle<> h = std::exchange(frame_->handle, nullptr)) h.resume();
  }

 private:
  struct Frame {
    explicit Frame(std::coroutine_handle<> h) : handle(h) {}
    ~Frame() {
      if (handle) handle.destroy();
    }
    std::coroutine_handle<> handle;
  };
  std::shared_ptr<Frame> frame_;
};

template <typename T>
struct State : Value<T> {
  TaskStatus status = TaskStatus::Pending;
  std::exception_ptr error;
  bool observed = false;
  std::vector<std::function<void()>> continuations;

  ~State() {
    if (status == TaskStatus::Faulted && !observed) Log::Error("Unobserved task fault: " + Describe(error));
  }
  /// Nothing will finish a pending task any more: what waits on it is dropped, which destroys
  /// the frames of the tasks that await it in turn.
  void Abandon() {
    if (status != TaskStatus::Pending) return;
    auto dropped = std::move(continuations);
    continuations.clear();
  }
  void Finish() {
    auto conts = std::move(continuations);
    continuations.clear();
    for (auto& c : conts) MainThread::Post(std::move(c));
  }
};

}  // namespace task_detail

template <typename T>
class TaskCompletionSource;

/// An asynchronous operation that completes or faults on the main thread. Awaiting a pending task
/// resumes the awaiting coroutine from the frame loop; awaiting a finished one continues at once.
/// A fault that nobody observes (awaits, reads or continues) is logged when the task is dropped.
template <typename T = void>
class Task {
 public:
  using State = task_detail::State<T>;

  Task() : state_(std::make_shared<State>()) {}
  explicit Task(std::shared_ptr<State> s) : state_(std::move(s)) {}

  static Task FromResult() requires std::is_void_v<T> {
    auto s = std::make_shared<State>();
    s->status = TaskStatus::Completed;
    return Task(s);
  }
  template <typename U = T>
  requires(!std::is_void_v<U>) static Task FromResult(U value) {
    auto s = std::make_shared<State>();
    s->value = std::move(value);
    s->status = TaskStatus::Completed;
    return Task(s);
  }
  static Task FromException(std::exception_ptr e) {
    auto s = std::make_shared<State>();
    s->error = e;
    s->status = TaskStatus::Faulted;
    return Task(s);
  }

  TaskStatus status() const { return state_->status; }
  bool IsCompleted() const { return state_->status != TaskStatus::Pending; }
  bool IsCompletedSuccessfully() const { return state_->status == TaskStatus::Completed; }
  bool IsFaulted() const { return state_->status == TaskStatus::Faulted; }
  /// The fault (and marks it observed).
  std::exception_ptr Error() const {
    state_->observed = true;
    return state_->error;
  }
  std::string ErrorMessage() const { return task_detail::Describe(Error()); }

  /// The result of a completed task; rethrows a fault.
  decltype(auto) Result() const {
    state_->observed = true;
    if (state_->status == TaskStatus::Faulted) std::rethrow_exception(state_->error);
    if (state_->status == TaskStatus::Pending) throw std::logic_error("task is not complete");
    if constexpr (!std::is_void_v<T>) return *state_->value;
  }

  /// Runs `fn(task)` on the main thread once this task has finished (posted even if already done).
  void ContinueWith(std::function<void(const Task&)> fn) const {
    state_->observed = true;
    Task self = *this;
    auto run = [self, fn = std::move(fn)]() { fn(self); };
    if (IsCompleted()) {
      MainThread::Post(std::move(run));
    } else {
      state_->continuations.push_back(std::move(run));
    }
  }

  // --- awaiting (from another task only: routines are resumed by the frame loop, which owns them;
  // a routine waits for a task with WaitUntil) ---
  bool await_ready() const noexcept { return IsCompleted(); }
  template <typename Promise>
  requires std::is_base_of_v<task_detail::PromiseTag, Promise>
  void await_suspend(std::coroutine_handle<Promise> h) const {
    state_->observed = true;
    state_->continuations.push_back(task_detail::Resumer(h));
  }
  decltype(auto) await_resume() const { return Result(); }

  // --- as a coroutine: runs at once until its first await of a pending task ---
  struct promise_type;

  const std::shared_ptr<State>& state() const { return state_; }

 private:
  std::shared_ptr<State> state_;
};

template <typename T>
struct TaskPromiseBase : task_detail::PromiseTag {
  TaskPromiseBase() = default;
  TaskPromiseBase(const TaskPromiseBase&) = delete;
  TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
  /// A frame destroyed before it finished never finishes: what awaits it is destroyed in turn,
  /// so a chain of awaiting tasks ends together.
  ~TaskPromiseBase() { state->Abandon(); }
  std::shared_ptr<task_detail::State<T>> state = std::make_shared<task_detail::State<T>>();
  std::suspend_never initial_suspend() noexcept { return {}; }
  std::suspend_never final_suspend() noexcept { return {}; }
  void unhandled_exception() {
    state->error = std::current_exception();
    state->status = TaskStatus::Faulted;
    state->Finish();
  }
};

template <typename T>
struct Task<T>::promise_type : TaskPromiseBase<T> {
  Task get_return_object() { return Task(this->state); }
  template <typename U>
  void return_value(U&& v) {
    this->state->value = std::forward<U>(v);
    this->state->status = TaskStatus::Completed;
    this->state->Finish();
  }
};

template <>
struct Task<void>::promise_type : TaskPromiseBase<void> {
  Task get_return_object() { return Task(this->state); }
  void return_void() {
    state->status = TaskStatus::Completed;
    state->Finish();
  }
};

/// The producer side of a task: completes or faults it later; continuations go to the main thread.
/// When the last copy goes with the task still pending (the cloud was shut down mid-upload), the
/// task never finishes: what awaits it is dropped, and with it the frames of awaiting tasks.
template <typename T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource()
      : state_(std::make_shared<task_detail::State<T>>()), producer_(std::make_shared<Producer>(state_)) {}
  Task<T> task() const { return Task<T>(state_); }

  template <typename U = T>
  requires(!std::is_void_v<U>) bool SetResult(U value) {
    if (state_->status != TaskStatus::Pending) return false;
    state_->value = std::move(value);
    state_->status = TaskStatus::Completed;
    state_->Finish();
    return true;
  }
  bool SetResult() requires std::is_void_v<T> {
    if (state_->status != TaskStatus::Pending) return false;
    state_->status = TaskStatus::Completed;
    state_->Finish();
    return true;
  }
  bool SetException(std::exception_ptr e) {
    if (state_->status != TaskStatus::Pending) return false;
    state_->error = e;
    state_->status = TaskStatus::Faulted;
    state_->Finish();
    return true;
  }
  bool SetError(const std::string& message) {
    return SetException(std::make_exception_ptr(std::runtime_error(message)));
  }

 private:
  struct Producer {
    explicit Producer(std::shared_ptr<task_detail::State<T>> s) : state(std::move(s)) {}
    Producer(const Producer&) = delete;
    Producer& operator=(const Producer&) = delete;
    ~Producer() { state->Abandon(); }
    std::shared_ptr<task_detail::State<T>> state;
  };

  std::shared_ptr<task_detail::State<T>> state_;
  std::shared_ptr<Producer> producer_;
};

}  // namespace engine
