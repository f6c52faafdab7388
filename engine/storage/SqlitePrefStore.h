#pragma once
#include <memory>
#include <string>

#include "engine/storage/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class WalCheckpointer;

/// The preference store in an SQLite file: table prefs(key TEXT PRIMARY KEY, value), text stored
/// as TEXT and integers as INTEGER, so any SQLite tool can read a save. WAL journal with
/// synchronous=NORMAL, checkpointed on a thread of its own; each Flush is one transaction, so a
/// crash of the program loses only unflushed writes and never leaves a half-written record (a
/// power cut may also take back the last flushes, whole). Closing without a flush drops the
/// pending writes.
class SqlitePrefStore : public PrefStore {
 public:
  /// Opens (creating if needed) the store at `path`; nullptr and `error` set when that fails,
  /// and `busy` (when given) tells whether it failed only because another connection held the
  /// file locked.
  static std::shared_ptr<SqlitePrefStore> Open(const std::string& path, std::string& error, bool* busy = nullptr);
  /// Opens the store at `path` for reading only (a folder that cannot be written): flushes
  /// succeed but keep their writes in memory for the session; nullptr and `error` when the file
  /// cannot be read.
  static std::shared_ptr<SqlitePrefStore> OpenReadOnly(const std::string& path, std::string& error);
  ~SqlitePrefStore() override;
  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  const std::string& path() const { return path_; }
  bool readOnly() const { return readOnly_; }
  std::filesystem::path folder() const override { return std::filesystem::path(path_).parent_path(); }
  /// Blocks until the checkpoints asked for so far have run (tests).
  void WaitForCheckpoints();
  /// Background checkpoints run so far (tests).
  int checkpointsDone() const;

 protected:
  std::optional<PrefValue> ReadCommitted(const std::string& key) const override;
  bool Commit(const Changes& changes, std::string& error) override;

 private:
  SqlitePrefStore() = default;
  bool Prepare(std::string& error);
  bool Exec(const char* sql, std::string& error);
  std::string LastSqliteError() const;
  static int AfterWalCommit(void* self, sqlite3* db, const char* name, int pages);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  std::unique_ptr<WalCheckpointer> checkpointer_;
  bool readOnly_ = false;
  Changes sessionWrites_;  // a read-only store's flushed writes
};

}  // namespace engine
