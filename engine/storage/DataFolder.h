#pragma once
#include <filesystem>
#include <string>

namespace engine {

/// The folder for saves, logs, analytics and the cloud stand-in: the platform's per-user data
/// folder (SDL_GetPrefPath; on Linux under XDG_DATA_HOME) unless an override is set.
class DataFolder {
 public:
  /// Names the per-user folder after the app (the platform files it under organisation and
  /// application); call before the first Path. Unnamed, there is no per-user folder: Path falls
  /// back to the working directory with an error.
  static void SetNames(std::string organization, std::string application);

  /// The folder in use; created when first asked for. Empty, with an error logged, when the
  /// platform has no data folder to offer (no usable home: HOME and XDG_DATA_HOME unset, empty
  /// or relative, which count as unset).
  static std::filesystem::path Path();
  /// Uses `dir` instead of the platform folder from now on, creating it. Returns false (and keeps
  /// the previous folder) when it cannot be created.
  static bool SetOverride(const std::filesystem::path& dir);
  /// Back to the platform folder.
  static void ClearOverride();
  /// The platform's folder as the environment gives it now (created; empty when there is none),
  /// without the override or the cache Path() keeps.
  static std::filesystem::path PlatformPath();
};

}  // namespace engine
