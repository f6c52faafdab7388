#include "engine/sdk/CloudSaveDesktop.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/MainThread.h"
#include "engine/storage/DataFolder.h"

namespace engine {
namespace {

// Returns an empty string on success, else the reason.
std::string WriteCopy(const std::filesystem::path& dataFolder, const std::string& key, const std::string& text) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path folder = dataFolder / "cloud";
  fs::create_directories(folder, ec);
  if (ec) return "cannot create " + folder.string() + ": " + ec.message();
  fs::path target = folder / (key + ".json");
  fs::path temp = folder / (key + ".json.tmp");
  {
    // The enclosing block closes the stream before the rename, which Windows can refuse for an
    // open file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + temp.string();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushed so a failed write shows in the stream state before the old copy is replaced.
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      return "cannot write " + temp.string();
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return "cannot replace " + target.string() + ": " + ec.message();
  }
  return {};
}

}  // namespace

CloudSaveDesktop::~CloudSaveDesktop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock so the worker cannot miss it between testing its condition and going to
    // sleep.
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

Task<void> CloudSaveDesktop::Upload(const std::string& key, const std::string& jsonText) {
  TaskCompletionSource<void> source;
  if (!IsValidKey(key)) {
    MainThread::Post([source, key]() mutable { source.SetError("cloud save: invalid key \"" + key + "\""); });
    return source.task();
  }
  if (holdCopies_) {
    MainThread::Post([source]() mutable { source.SetResult(); });
    return source.task();
  }
  {
    // The folder as it is now: a later change of the data folder does not move this write.
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back({DataFolder::Path(), key, jsonText, source});
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
  return source.task();
}

void CloudSaveDesktop::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  // busy_ covers the job that has left the queue but is still being written.
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void CloudSaveDesktop::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and every write done
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    std::string error = WriteCopy(job.folder, job.key, job.text);
    // The task's source goes with the completion: it is only ever touched on the main thread.
    MainThread::Post([source = std::move(job.source), key = std::move(job.key), error]() mutable {
      if (error.empty())
        source.SetResult();
      else
        source.SetError("cloud save of " + key + " failed: " + error);
    });
    lock.lock();
    // Cleared after the completion is posted, so that completion is already queued when WaitIdle
    // returns.
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

}  // namespace engine
