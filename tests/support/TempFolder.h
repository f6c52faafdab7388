#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace storage_test {

/// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "splitfire-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    path_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path() / "splitfire-test-fallback";
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

/// Runs a shell command and returns what it printed (trailing newline kept).
std::string RunCommand(const std::string& command, int* exitCode = nullptr);
/// Whether the sqlite3 command-line tool is on the PATH.
bool HaveSqliteTool();

}  // namespace storage_test
