#pragma once
#include <string>
#include <string_view>

namespace engine {

/// The platform's runtime-permission query. A desktop has no runtime permissions, so this
/// stand-in answers "granted" for every name unless a test or a command line says otherwise.
class Permissions {
 public:
  /// Whether the user has granted the named permission.
  static bool HasUserAuthorizedPermission(std::string_view permission);

  /// Answer for one name (overrides the default).
  static void SetGranted(std::string_view permission, bool granted);
  /// Answer for every name without an override (true at start).
  static void SetDefaultGranted(bool granted);
  /// Back to "everything granted", no overrides.
  static void Reset();
};

}  // namespace engine
