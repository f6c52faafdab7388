#include "engine/storage/WalCheckpointer.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<WalCheckpointer> WalCheckpointer::Start(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    Log::Warning("Preference store: no background checkpoints (" + std::string(db ? sqlite3_errmsg(db) : "no memory") +
                 "); commits checkpoint by themselves");
    sqlite3_close(db);
    return nullptr;
  }
  // Its own commits would never come: this connection only checkpoints.
  sqlite3_wal_autocheckpoint(db, 0);
  // A connection that has read nothing has not opened the log yet, and its checkpoints would
  // quietly do nothing: one read opens it (and ends at once, so it holds back no checkpoint).
  char* message = nullptr;
  if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &message) != SQLITE_OK) {
    Log::Warning("Preference store: no background checkpoints (" + std::string(message ? message : sqlite3_errmsg(db)) +
                 "); commits checkpoint by themselves");
    sqlite3_free(message);
    sqlite3_close(db);
    return nullptr;
  }
  return std::unique_ptr<WalCheckpointer>(new WalCheckpointer(db));
}

WalCheckpointer::WalCheckpointer(sqlite3* db) : db_(db) {
  thread_ = std::thread([this] { Run(); });
}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
  sqlite3_close(db_);
}

void WalCheckpointer::Request() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requested_ = true;
  }
  wake_.notify_one();
}

void WalCheckpointer::WaitUntilIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Stopping ends the wait too, because a request still pending at that moment is dropped.
  idle_.wait(lock, [this] { return stop_ || (!requested_ && !running_); });
}

int WalCheckpointer::completed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return completed_;
}

void WalCheckpointer::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || requested_; });
    if (stop_) break;
    // Cleared before the checkpoint starts, so a request made while it runs sets the flag again
    // and gets a pass of its own; requests made before this point merge into one.
    requested_ = false;
    running_ = true;
    lock.unlock();
    // Passive: takes no lock a writer or a reader needs, so the game's commits go on meanwhile;
    // pages committed during it wait for the next request.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
      Log::Warning(std::string("Preference store: background checkpoint failed: ") + sqlite3_errmsg(db_));
    lock.lock();
    running_ = false;
    ++completed_;
    idle_.notify_all();
  }
  running_ = false;
  idle_.notify_all();
}

}  // namespace engine
