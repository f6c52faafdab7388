#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/sdk/CloudSave.h"

namespace engine {

/// A cloud for tests: records every upload and leaves it pending until the test completes or
/// fails it (oldest first), or completes uploads by itself from the frame loop when `autoComplete`.
class CloudSaveFake : public CloudSave {
 public:
  struct Record {
    std::string key;
    std::string text;
  };

  Task<void> Upload(const std::string& key, const std::string& jsonText) override;

  /// Every upload received, in order.
  const std::vector<Record>& uploads() const { return uploads_; }
  size_t pendingCount() const { return pending_.size(); }
  /// Completes / fails the oldest pending upload; false when none is pending.
  bool CompleteNext();
  bool FailNext(const std::string& reason = "simulated upload failure");
  void CompleteAll();

  /// Completes every new upload on the next run of the frame loop.
  bool autoComplete = false;

 private:
  std::vector<Record> uploads_;
  std::deque<TaskCompletionSource<void>> pending_;
};

}  // namespace engine
