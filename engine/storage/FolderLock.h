#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

/// The claim of one game process on its data folder: an exclusive advisory lock (flock) on the
/// file "instance.lock" in it, held until the object goes (or the process ends, however it ends).
/// Two processes on one folder would each overwrite the other's saves and share the cloud copies'
/// temporary files.
class FolderLock {
 public:
  enum class Result { Locked, InUse, Unlockable };

  /// Takes the lock on `folder`. InUse: another process holds it. Unlockable: the lock file can
  /// be neither made nor opened (a folder that cannot be written); the caller goes on unlocked.
  static Result Take(const std::filesystem::path& folder, std::unique_ptr<FolderLock>& out);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
