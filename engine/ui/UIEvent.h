#pragma once
#include <functional>
#include <utility>

#include "engine/core/Event.h"

namespace engine {

/// The listener list of a control (a button's click, a slider's value). Listeners may come
/// with bound arguments: `onClick.AddListener(&Panel::Open, panel)` or any callable with the
/// leading arguments given, called as fn(bound..., args...).
template <typename... Args>
class UIEvent {
 public:
  template <typename F, typename... Bound>
  ListenerId AddListener(F&& fn, Bound&&... bound) {
    if constexpr (sizeof...(Bound) == 0) {
      return event_.Add(std::function<void(Args...)>(std::forward<F>(fn)));
    } else {
      return event_.Add(std::function<void(Args...)>([f = std::forward<F>(fn), ... b = std::forward<Bound>(bound)](
                                                         Args... args) mutable { std::invoke(f, b..., args...); }));
    }
  }
  bool RemoveListener(ListenerId id) { return event_.Remove(id); }
  void RemoveAllListeners() { event_.Clear(); }
  size_t listenerCount() const { return event_.size(); }
  /// Runs every listener now, whatever state the control is in.
  void Invoke(Args... args) const { event_.Raise(args...); }

 private:
  Event<Args...> event_;
};

}  // namespace engine
