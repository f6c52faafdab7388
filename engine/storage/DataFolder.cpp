#include "engine/storage/DataFolder.h"

#include <SDL.h>
#include <stdlib.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct FolderState {
  std::mutex mutex;
  std::optional<std::filesystem::path> override;
  std::optional<std::filesystem::path> platform;
  std::string organization;
  std::string application;
};

FolderState& State() {
  static FolderState state;
  return state;
}

std::filesystem::path PlatformFolder(const std::string& organization, const std::string& application) {
  if (application.empty()) {
    Log::Error("Data folder: the app has not named it, using the working directory");
    return std::filesystem::current_path();
  }
  // An empty or relative XDG_DATA_HOME counts as unset (as the XDG rules say), and so does an
  // empty or relative HOME: left set, the platform would build the folder from the file system's
  // root or from whatever folder the game was started in, and a start from elsewhere would show
  // a fresh game.
  auto usable = [](const char* value) { return value && *value && std::filesystem::path(value).is_absolute(); };
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !usable(xdg)) {
    if (*xdg) Log::Warning(std::string("Data folder: XDG_DATA_HOME is not an absolute path (") + xdg + "); ignored");
    unsetenv("XDG_DATA_HOME");
  }
  if (const char* home = std::getenv("HOME"); home && !usable(home)) unsetenv("HOME");
  if (!std::getenv("XDG_DATA_HOME") && !std::getenv("HOME")) {
    Log::Error("Data folder: there is no home folder (HOME is unset, empty or not an absolute path)");
    return {};
  }
  char* raw = SDL_GetPrefPath(organization.c_str(), application.c_str());
  if (!raw) {
    Log::Error(std::string("Data folder: the platform offers none (") + SDL_GetError() + ")");
    return {};
  }
  std::filesystem::path path(raw);
  SDL_free(raw);
  // SDL ends the path with a separator; keep the plain folder name.
  if (!path.has_filename()) path = path.parent_path();
  return path;
}

}  // namespace

std::filesystem::path DataFolder::Path() {
  FolderState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.override) return *s.override;
  // The lookup runs under the lock, so it happens once even with several callers. A fallback to
  // the working directory is cached too, until SetNames is called.
  if (!s.platform) s.platform = PlatformFolder(s.organization, s.application);
  return *s.platform;
}

void DataFolder::SetNames(std::string organization, std::string application) {
  FolderState& s = State();
  std::lock_guard lock(s.mutex);
  s.organization = std::move(organization);
  s.application = std::move(application);
  s.platform.reset();
}

bool DataFolder::SetOverride(const std::filesystem::path& dir) {
  std::error_code ec;
  // The return value is no use here: it is false for a folder that already exists. The error code
  // and the directory check decide instead, before the state is touched, so a failure keeps the
  // previous override.
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir, ec)) {
    Log::Error("Data folder: cannot create " + dir.string() + ": " + (ec ? ec.message() : "not a folder"));
    return false;
  }
  FolderState& s = State();
  std::lock_guard lock(s.mutex);
  // Made absolute so that a later change of working directory does not move the folder.
  s.override = std::filesystem::absolute(dir, ec);
  if (ec) s.override = dir;
  return true;
}

// Copies the names under the lock and releases it before asking SDL; neither the override nor the
// cache is read or changed.
std::filesystem::path DataFolder::PlatformPath() {
  FolderState& s = State();
  std::string organization, application;
  {
    std::lock_guard lock(s.mutex);
    organization = s.organization;
    application = s.application;
  }
  return PlatformFolder(organization, application);
}

void DataFolder::ClearOverride() {
  FolderState& s = State();
  std::lock_guard lock(s.mutex);
  s.override.reset();
}

}  // namespace engine
