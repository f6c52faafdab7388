#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "engine/sdk/CloudSave.h"

namespace engine {

/// The desktop stand-in for the cloud: writes `<data folder>/cloud/<key>.json` (through a
/// temporary file and a rename, so a copy is never half written). The write is done on a thread
/// of its own, as an upload would be (replacing a file can wait for the disk, and a frame must
/// not); the task completes on the main thread after the call has returned.
class CloudSaveDesktop : public CloudSave {
 public:
  CloudSaveDesktop() = default;
  /// With `holdCopies`, every upload completes without writing anything: the session runs on a
  /// profile that did not come from the saves (they could not be read, or cannot be written), and
  /// the copies already there may be the only other record of the player's progress.
  explicit CloudSaveDesktop(bool holdCopies) : holdCopies_(holdCopies) {}
  /// Finishes the writes asked for before it goes.
  ~CloudSaveDesktop() override;
  CloudSaveDesktop(const CloudSaveDesktop&) = delete;
  CloudSaveDesktop& operator=(const CloudSaveDesktop&) = delete;

  Task<void> Upload(const std::string& key, const std::string& jsonText) override;
  /// Blocks until every write asked for so far is done; their tasks complete on the main
  /// thread's next turn.
  void WaitIdle();

 private:
  struct Job {
    std::filesystem::path folder;
    std::string key, text;
    TaskCompletionSource<void> source;
  };
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  bool busy_ = false, stop_ = false;
  bool holdCopies_ = false;
  std::thread thread_;  // started with the first upload
};

}  // namespace engine
