/*
 * A mutex-guarded first-in, first-out queue: callers on different threads append callables, and
 * RunPending pops and runs them one at a time.
 */
#include "engine/core/MainThread.h"

#include <deque>
#include <mutex>

namespace engine {
namespace {
std::mutex& QueueMutex() {
  static std::mutex m;
  return m;
}
std::deque<std::function<void()>>& Queue() {
  static std::deque<std::function<void()>> q;
  return q;
}
}  // namespace

void MainThread::Post(std::function<void()> work) {
  std::lock_guard lock(QueueMutex());
  Queue().push_back(std::move(work));
}

void MainThread::RunPending() {
  // One call runs at most 10000 items; the rest stay queued.
  for (int guard = 0; guard < 10000; ++guard) {
    std::function<void()> work;
    {
      std::lock_guard lock(QueueMutex());
      if (Queue().empty()) return;
      work = std::move(Queue().front());
      Queue().pop_front();
    }
    // Runs with the lock released, because the work may itself call Post, which would deadlock on
    // this non-recursive mutex.
    work();
  }
}

size_t MainThread::PendingCount() {
  std::lock_guard lock(QueueMutex());
  return Queue().size();
}

}  // namespace engine
