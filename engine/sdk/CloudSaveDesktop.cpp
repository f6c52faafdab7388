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
std::string WriteCopy(const std::string& key, const std::string& text) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path folder = DataFolder::Path() / "cloud";
  fs::create_directories(folder, ec);
  if (ec) return "cannot create " + folder.string() + ": " + ec.message();
  fs::path target = folder / (key + ".json");
  fs::path temp = folder / (key + ".json.tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + temp.string();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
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

Task<void> CloudSaveDesktop::Upload(const std::string& key, const std::string& jsonText) {
  TaskCompletionSource<void> source;
  MainThread::Post([source, key, jsonText]() mutable {
    if (!IsValidKey(key)) {
      source.SetError("cloud save: invalid key \"" + key + "\"");
      return;
    }
    std::string error = WriteCopy(key, jsonText);
    if (error.empty()) {
      source.SetResult();
    } else {
      source.SetError("cloud save of " + key + " failed: " + error);
    }
  });
  return source.task();
}

}  // namespace engine
