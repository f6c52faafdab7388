#include "engine/storage/SqlitePrefStore.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/storage/WalCheckpointer.h"

namespace engine {
namespace {

// Resets a statement on every exit path so it never holds a read or write lock.
struct StatementScope {
  sqlite3_stmt* stmt;
  ~StatementScope() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

// Pages the log may gather before the pages are copied back into the main file (SQLite's own
// default for its automatic checkpoints).
constexpr int kCheckpointPages = 1000;
// Should the thread fall behind (commits coming faster than it copies, so the log can never start
// over), the committing connection copies the whole log back itself once it is this long: a
// stall, but the log stays bounded.
constexpr int kCheckpointNowPages = 2 * kCheckpointPages;

bool Step(sqlite3_stmt* stmt) {
  StatementScope scope{stmt};
  int rc = sqlite3_step(stmt);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

}  // namespace

std::shared_ptr<SqlitePrefStore> SqlitePrefStore::OpenReadOnly(const std::string& path, std::string& error) {
  // Read-only first, which also reads a log left beside the file; where the log's shared-memory
  // file cannot be made (a folder that cannot be written, no log left), immutable: nothing else
  // may write there while this game holds the folder. A failed try's store closes what it opened.
  for (const char* how : {"?mode=ro", "?immutable=1"}) {
    std::shared_ptr<SqlitePrefStore> store(new SqlitePrefStore());
    store->path_ = path;
    store->readOnly_ = true;
    const std::string uri = "file:" + path + how;
    int rc = sqlite3_open_v2(uri.c_str(), &store->db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
      error = "cannot open " + path + ": " + (store->db_ ? store->LastSqliteError() : sqlite3_errstr(rc));
      continue;
    }
    sqlite3_extended_result_codes(store->db_, 1);
    if (!store->Exec("SELECT count(*) FROM prefs", error) || !store->Prepare(error)) {
      error = "cannot open " + path + ": " + error;
      continue;
    }
    return store;
  }
  return nullptr;
}

std::shared_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::string& path, std::string& error, bool* busy) {
  std::shared_ptr<SqlitePrefStore> store(new SqlitePrefStore());
  store->path_ = path;
  // On the way out of a failed open: whether the file was only held by someone else.
  struct BusyReport {
    const SqlitePrefStore& store;
    bool* busy;
    bool opened = false;
    ~BusyReport() {
      if (!busy) return;
      const int code = store.db_ ? sqlite3_errcode(store.db_) : SQLITE_OK;
      *busy = !opened && (code == SQLITE_BUSY || code == SQLITE_LOCKED);
    }
  } report{*store, busy};
  int rc = sqlite3_open_v2(path.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    error = "cannot open " + path + ": " + (store->db_ ? store->LastSqliteError() : sqlite3_errstr(rc));
    return nullptr;
  }
  sqlite3_extended_result_codes(store->db_, 1);
  sqlite3_busy_timeout(store->db_, 2000);

  // The journal mode answers with the mode in force; a file system without shared memory keeps
  // the rollback journal, which is just as safe, only slower.
  sqlite3_stmt* mode = nullptr;
  if (sqlite3_prepare_v2(store->db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) != SQLITE_OK) {
    error = "cannot open " + path + ": " + store->LastSqliteError();
    return nullptr;
  }
  rc = sqlite3_step(mode);
  std::string modeName;
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(mode, 0);
    if (text) modeName = reinterpret_cast<const char*>(text);
  }
  sqlite3_finalize(mode);
  if (rc != SQLITE_ROW) {
    error = "cannot open " + path + ": " + store->LastSqliteError();
    return nullptr;
  }
  const bool wal = modeName == "wal";
  if (!wal) Log::Warning("Preference store: WAL journal unavailable, using " + modeName);

  // In WAL mode a commit with synchronous=NORMAL writes the log and syncs nothing: it survives a
  // crash of the game at any instant; only a power cut may take back the last commits, never
  // tear the file. The syncs happen at checkpoints, off this thread. A rollback journal keeps
  // FULL, where NORMAL could corrupt the file on a power cut.
  if (!store->Exec(wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", error) ||
      !store->Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)", error) ||
      !store->Exec("SELECT count(*) FROM prefs", error) || !store->Prepare(error)) {
    error = "cannot open " + path + ": " + error;
    return nullptr;
  }
  if (wal) {
    // A log that has grown is cut back to this size whenever it starts over.
    store->Exec("PRAGMA journal_size_limit=4194304", error);
    store->checkpointer_ = WalCheckpointer::Start(path);
    if (store->checkpointer_) {
      sqlite3_wal_autocheckpoint(store->db_, 0);
      sqlite3_wal_hook(store->db_, &SqlitePrefStore::AfterWalCommit, store.get());
    }
  }
  report.opened = true;
  return store;
}

int SqlitePrefStore::AfterWalCommit(void* self, sqlite3* db, const char* /*name*/, int pages) {
  auto* store = static_cast<SqlitePrefStore*>(self);
  if (pages >= kCheckpointNowPages) {
    // The thread's own checkpoint first (a copy begun beside it would only find it busy), then
    // a restart, not a passive copy: it copies the whole log and lets the next commit write the
    // log from its start, where a passive one leaves it to grow while commits keep coming.
    if (store->checkpointer_) store->checkpointer_->WaitUntilIdle();
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
  } else if (pages >= kCheckpointPages) {
    store->checkpointer_->Request();
  }
  return SQLITE_OK;
}

void SqlitePrefStore::WaitForCheckpoints() {
  if (checkpointer_) checkpointer_->WaitUntilIdle();
}

int SqlitePrefStore::checkpointsDone() const { return checkpointer_ ? checkpointer_->completed() : 0; }

SqlitePrefStore::~SqlitePrefStore() {
  // Closed first, so this connection is the last one and its close copies the log back.
  if (db_) sqlite3_wal_hook(db_, nullptr, nullptr);
  checkpointer_.reset();
  for (sqlite3_stmt* s : {select_, upsert_, delete_, begin_, commit_, rollback_}) sqlite3_finalize(s);
  if (db_) sqlite3_close(db_);
}

std::string SqlitePrefStore::LastSqliteError() const { return sqlite3_errmsg(db_); }

bool SqlitePrefStore::Exec(const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    error = message ? message : LastSqliteError();
    sqlite3_free(message);
    return false;
  }
  return true;
}

bool SqlitePrefStore::Prepare(std::string& error) {
  struct Item {
    sqlite3_stmt** stmt;
    const char* sql;
  };
  const Item items[] = {
      {&select_, "SELECT value FROM prefs WHERE key = ?1"},
      {&upsert_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const Item& item : items) {
    if (sqlite3_prepare_v2(db_, item.sql, -1, item.stmt, nullptr) != SQLITE_OK) {
      error = LastSqliteError();
      return false;
    }
  }
  return true;
}

std::optional<PrefValue> SqlitePrefStore::ReadCommitted(const std::string& key) const {
  if (auto kept = sessionWrites_.find(key); kept != sessionWrites_.end()) return kept->second;
  StatementScope scope{select_};
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(select_);
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) {
    Log::Error("Preference store: cannot read \"" + key + "\": " + LastSqliteError());
    return std::nullopt;
  }
  switch (sqlite3_column_type(select_, 0)) {
    case SQLITE_INTEGER:
      return PrefValue(static_cast<int64_t>(sqlite3_column_int64(select_, 0)));
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
      int bytes = sqlite3_column_bytes(select_, 0);
      return PrefValue(std::string(text ? text : "", static_cast<size_t>(bytes)));
    }
    case SQLITE_FLOAT:
      // Written by some other tool: handed out as what it is, so that it is reported and kept.
      return PrefValue(ForeignPrefValue{"REAL", reinterpret_cast<const char*>(sqlite3_column_text(select_, 0))});
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select_, 0));
      int size = sqlite3_column_bytes(select_, 0);
      return PrefValue(ForeignPrefValue{"BLOB", std::string(bytes ? bytes : "", static_cast<size_t>(size))});
    }
    default:
      return PrefValue(ForeignPrefValue{"NULL", {}});
  }
}

bool SqlitePrefStore::Commit(const Changes& changes, std::string& error) {
  if (readOnly_) {
    // Nothing can reach the file: the session plays on with its writes in memory.
    for (const auto& [key, value] : changes) sessionWrites_[key] = value;
    return true;
  }
  if (!Step(begin_)) {
    error = LastSqliteError();
    return false;
  }
  for (const auto& [key, value] : changes) {
    sqlite3_stmt* stmt = value ? upsert_ : delete_;
    StatementScope scope{stmt};
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) {
      if (const auto* text = std::get_if<std::string>(&*value)) {
        sqlite3_bind_text(stmt, 2, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
      } else if (const auto* number = std::get_if<int64_t>(&*value)) {
        sqlite3_bind_int64(stmt, 2, *number);
      } else {
        const auto& foreign = std::get<ForeignPrefValue>(*value);
        sqlite3_bind_blob(stmt, 2, foreign.bytes.data(), static_cast<int>(foreign.bytes.size()), SQLITE_TRANSIENT);
      }
    }
    if (sqlite3_step(stmt) != SQLITE_DONE) {
      error = LastSqliteError();
      Step(rollback_);
      return false;
    }
  }
  if (!Step(commit_)) {
    error = LastSqliteError();
    // A failed COMMIT may leave the transaction open; roll it back so the next flush starts clean.
    if (!sqlite3_get_autocommit(db_)) Step(rollback_);
    return false;
  }
  return true;
}

}  // namespace engine
