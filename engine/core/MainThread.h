#pragma once
#include <functional>

namespace engine {

/// Work posted to run on the main thread from the frame loop (task continuations, SDK callbacks).
/// Posting is safe from any thread; running happens only where the loop calls RunPending.
class MainThread {
 public:
  static void Post(std::function<void()> work);
  /// Runs everything posted so far (and what that posts in turn), in order.
  static void RunPending();
  static size_t PendingCount();
};

}  // namespace engine
