/*
 * Keeps committed preferences in a map that the base class fills through Commit.
 */
#include "engine/storage/MemoryPrefStore.h"

namespace engine {

std::optional<PrefValue> MemoryPrefStore::ReadCommitted(const std::string& key) const {
  auto it = committed_.find(key);
  if (it == committed_.end()) return std::nullopt;
  return it->second;
}

bool MemoryPrefStore::Commit(const Changes& changes, std::string& error) {
  // Checked before the map is touched, so a failed commit applies none of its changes.
  if (failCommits_) {
    error = failReason_;
    return false;
  }
  for (const auto& [key, value] : changes) {
    if (value) {
      committed_[key] = *value;
    } else {
      committed_.erase(key);
    }
  }
  ++commitCount_;
  return true;
}

}  // namespace engine
