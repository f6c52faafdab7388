#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

/// Copies the committed pages of a WAL database back into its main file on a thread and a
/// connection of its own. A checkpoint syncs both files to the disk; done here, those syncs never
/// stall the thread that commits (a commit in WAL mode with synchronous=NORMAL syncs nothing).
class WalCheckpointer {
 public:
  /// Opens its own connection to the database at `path`; nullptr when that fails.
  static std::unique_ptr<WalCheckpointer> Start(const std::string& path);
  /// Lets a checkpoint in progress finish, then stops the thread and closes the connection.
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  /// Asks for a checkpoint soon; returns at once.
  void Request();
  /// Blocks until every checkpoint asked for so far has run.
  void WaitUntilIdle();
  /// Checkpoints run so far.
  int completed() const;

 private:
  explicit WalCheckpointer(sqlite3* db);
  void Run();

  sqlite3* db_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  bool requested_ = false, running_ = false, stop_ = false;
  int completed_ = 0;
  std::thread thread_;
};

}  // namespace engine
