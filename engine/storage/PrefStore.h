#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine {

/// A value of a kind this store never writes (REAL, BLOB or NULL, put there by some other tool):
/// handed out only so that it can be reported and kept, never read as a preference.
struct ForeignPrefValue {
  std::string kind;   // "REAL", "BLOB" or "NULL"
  std::string bytes;  // as stored: the blob's bytes, the number's text, empty for NULL
  bool operator==(const ForeignPrefValue&) const = default;
};

/// A stored preference: text or a 64-bit integer (or, read from a file, a foreign value).
using PrefValue = std::variant<std::string, int64_t, ForeignPrefValue>;

/// The key-value preference store. Writes (set, delete) are visible to reads at once but become
/// durable only at Flush, which commits all pending writes together or none of them.
class PrefStore {
 public:
  virtual ~PrefStore() = default;

  void SetString(const std::string& key, const std::string& value) { pending_[key] = PrefValue(value); }
  void SetInt(const std::string& key, int64_t value) { pending_[key] = PrefValue(value); }
  /// The text under `key`; nullopt when absent or when the key holds an integer.
  std::optional<std::string> GetString(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& fallback) const;
  /// The integer under `key`; nullopt when absent or when the key holds text.
  std::optional<int64_t> GetInt(const std::string& key) const;
  int64_t GetInt(const std::string& key, int64_t fallback) const;
  bool HasKey(const std::string& key) const { return Get(key).has_value(); }
  /// Whatever the key holds, of any kind; nullopt when absent.
  std::optional<PrefValue> Value(const std::string& key) const { return Get(key); }
  void DeleteKey(const std::string& key) { pending_[key] = std::nullopt; }

  /// Makes every pending write durable in one step. On failure the writes stay pending (reads
  /// still see them), the reason is in lastError() and false is returned.
  bool Flush();
  bool HasPendingWrites() const { return !pending_.empty(); }
  /// The folder the store lives in, where files that belong beside it go; empty for a store
  /// that has no file.
  virtual std::filesystem::path folder() const { return {}; }
  const std::string& lastError() const { return lastError_; }

  /// The process-wide store; an in-memory one until another is installed.
  static PrefStore& Current();
  /// Installs `store` as current (nullptr installs a fresh in-memory store).
  static void SetCurrent(std::shared_ptr<PrefStore> store);

 protected:
  /// A pending change: a value to write, or nullopt to delete the key.
  using Changes = std::map<std::string, std::optional<PrefValue>>;

  virtual std::optional<PrefValue> ReadCommitted(const std::string& key) const = 0;
  /// Writes all changes atomically; on failure returns false and sets `error`.
  virtual bool Commit(const Changes& changes, std::string& error) = 0;

 private:
  std::optional<PrefValue> Get(const std::string& key) const;

  Changes pending_;
  std::string lastError_;
};

/// Installs a store for a scope and restores the previous one after (tests).
class ScopedPrefStore {
 public:
  explicit ScopedPrefStore(std::shared_ptr<PrefStore> store);
  ~ScopedPrefStore();
  ScopedPrefStore(const ScopedPrefStore&) = delete;
  ScopedPrefStore& operator=(const ScopedPrefStore&) = delete;

 private:
  std::shared_ptr<PrefStore> previous_;
};

}  // namespace engine
