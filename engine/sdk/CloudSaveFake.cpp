/*
 * Records uploads and settles their tasks on demand, oldest first from pending_, or with
 * autoComplete by a post to the main thread that bypasses the queue.
 */
#include "engine/sdk/CloudSaveFake.h"

#include "engine/core/MainThread.h"

namespace engine {

Task<void> CloudSaveFake::Upload(const std::string& key, const std::string& jsonText) {
  uploads_.push_back({key, jsonText});
  TaskCompletionSource<void> source;
  if (autoComplete) {
    MainThread::Post([source]() mutable { source.SetResult(); });
  } else {
    pending_.push_back(source);
  }
  return source.task();
}

bool CloudSaveFake::CompleteNext() {
  if (pending_.empty()) return false;
  auto source = pending_.front();
  // Taken off the queue before it settles, so code reacting to the completion no longer finds it
  // pending.
  pending_.pop_front();
  source.SetResult();
  return true;
}

bool CloudSaveFake::FailNext(const std::string& reason) {
  if (pending_.empty()) return false;
  auto source = pending_.front();
  pending_.pop_front();
  source.SetError(reason);
  return true;
}

void CloudSaveFake::CompleteAll() {
  while (CompleteNext()) {
  }
}

}  // namespace engine
