/*
 * Layers pending changes over a backend: reads look in the pending map first and then in
 * ReadCommitted, while Flush hands the whole map to Commit. The current store sits in a slot that
 * is never null. Replacing it flushes nothing, so callers must flush first to keep their writes.
 */
#include "engine/storage/PrefStore.h"

#include "engine/core/Log.h"
#include "engine/storage/MemoryPrefStore.h"

namespace engine {
namespace {

std::shared_ptr<PrefStore>& CurrentSlot() {
  static std::shared_ptr<PrefStore> current = std::make_shared<MemoryPrefStore>();
  return current;
}

}  // namespace

std::optional<PrefValue> PrefStore::Get(const std::string& key) const {
  auto it = pending_.find(key);
  // A pending deletion is stored as nullopt, so returning it reports the key as absent and hides
  // the committed value.
  if (it != pending_.end()) return it->second;
  return ReadCommitted(key);
}

std::optional<std::string> PrefStore::GetString(const std::string& key) const {
  auto v = Get(key);
  // Nothing is converted: a key set to the integer 5 reads as absent here, not as "5".
  if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
  return std::nullopt;
}

std::string PrefStore::GetString(const std::string& key, const std::string& fallback) const {
  return GetString(key).value_or(fallback);
}

std::optional<int64_t> PrefStore::GetInt(const std::string& key) const {
  auto v = Get(key);
  if (v && std::holds_alternative<int64_t>(*v)) return std::get<int64_t>(*v);
  return std::nullopt;
}

int64_t PrefStore::GetInt(const std::string& key, int64_t fallback) const { return GetInt(key).value_or(fallback); }

bool PrefStore::Flush() {
  if (pending_.empty()) return true;
  std::string error;
  // The pending map is cleared only after success, so the next Flush retries these changes along
  // with newer ones.
  if (!Commit(pending_, error)) {
    lastError_ = error.empty() ? "unknown error" : error;
    Log::Error("Preference store: could not write " + std::to_string(pending_.size()) +
               " pending change(s), they stay in memory only: " + lastError_);
    return false;
  }
  pending_.clear();
  lastError_.clear();
  return true;
}

PrefStore& PrefStore::Current() { return *CurrentSlot(); }

void PrefStore::SetCurrent(std::shared_ptr<PrefStore> store) {
  CurrentSlot() = store ? std::move(store) : std::make_shared<MemoryPrefStore>();
}

ScopedPrefStore::ScopedPrefStore(std::shared_ptr<PrefStore> store) : previous_(CurrentSlot()) {
  PrefStore::SetCurrent(std::move(store));
}

ScopedPrefStore::~ScopedPrefStore() { PrefStore::SetCurrent(std::move(previous_)); }

}  // namespace engine
