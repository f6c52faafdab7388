#pragma once
#include <map>

#include "engine/storage/PrefStore.h"

namespace engine {

/// A preference store in memory: the fallback when no file can be used, and the tests' twin of
/// the SQLite store, with the same pending-until-flush behaviour.
class MemoryPrefStore : public PrefStore {
 public:
  /// What a flush has made durable so far.
  const std::map<std::string, PrefValue>& committed() const { return committed_; }
  /// Number of flushes that wrote something.
  int commitCount() const { return commitCount_; }
  /// Makes every following commit fail (tests of write failures).
  void SetFailCommits(bool fail, std::string reason = "simulated write failure") {
    failCommits_ = fail;
    failReason_ = std::move(reason);
  }

 protected:
  std::optional<PrefValue> ReadCommitted(const std::string& key) const override;
  bool Commit(const Changes& changes, std::string& error) override;

 private:
  std::map<std::string, PrefValue> committed_;
  int commitCount_ = 0;
  bool failCommits_ = false;
  std::string failReason_;
};

}  // namespace engine
