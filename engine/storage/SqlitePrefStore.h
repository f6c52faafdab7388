#pragma once
#include <memory>
#include <string>

#include "engine/storage/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The preference store in an SQLite file: table prefs(key TEXT PRIMARY KEY, value), text stored
/// as TEXT and integers as INTEGER, so any SQLite tool can read a save. WAL journal with
/// synchronous=FULL; each Flush is one transaction, so a crash loses only unflushed writes and
/// never leaves a half-written record. Closing without a flush drops the pending writes.
class SqlitePrefStore : public PrefStore {
 public:
  /// Opens (creating if needed) the store at `path`; nullptr and `error` set when that fails.
  static std::shared_ptr<SqlitePrefStore> Open(const std::string& path, std::string& error);
  ~SqlitePrefStore() override;
  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  const std::string& path() const { return path_; }
  std::filesystem::path folder() const override { return std::filesystem::path(path_).parent_path(); }

 protected:
  std::optional<PrefValue> ReadCommitted(const std::string& key) const override;
  bool Commit(const Changes& changes, std::string& error) override;

 private:
  SqlitePrefStore() = default;
  bool Prepare(std::string& error);
  bool Exec(const char* sql, std::string& error);
  std::string LastSqliteError() const;

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace engine
