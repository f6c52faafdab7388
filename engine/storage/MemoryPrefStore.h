#pragma once
#include <map>

#include "engine/storage/PrefStore.h"

namespace engine {

/// A preference store in memory: the fallback when no file can be used, and the tests' twin of
/// the SQLite store, with the same pending-until-flush behaviour.
class MemoryPrefStore : public PrefStore {
 public:
  /// `folder`: where files that belong beside the store go (kept copies of replaced records);
  /// none by default.
  explicit MemoryPrefStore(std::filesystem::path folder = {}) : folder_(std::move(folder)) {}
  std::filesystem::path folder() const override { return folder_; }
  /// Puts `value` straight into what is committed, of any kind, as another tool writing the
  /// file would (tests and fuzzing of what a store may hold).
  void SetCommitted(const std::string& key, PrefValue value) { committed_[key] = std::move(value); }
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
  std::filesystem::path folder_;
  std::map<std::string, PrefValue> committed_;
  int commitCount_ = 0;
  bool failCommits_ = false;
  std::string failReason_;
};

}  // namespace engine
