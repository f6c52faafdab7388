/*
 * Answers permission queries from one process-wide table: a per-name override if there is one,
 * else the default.
 */
#include "engine/permissions/Permissions.h"

#include <map>
#include <string>

namespace engine {
namespace {

struct PermissionState {
  bool defaultGranted = true;
  // The transparent comparator lets find() take a string_view without building a string.
  std::map<std::string, bool, std::less<>> overrides;
};

PermissionState& State() {
  static PermissionState state;
  return state;
}

}  // namespace

bool Permissions::HasUserAuthorizedPermission(std::string_view permission) {
  auto& s = State();
  auto it = s.overrides.find(permission);
  return it == s.overrides.end() ? s.defaultGranted : it->second;
}

void Permissions::SetGranted(std::string_view permission, bool granted) {
  State().overrides.insert_or_assign(std::string(permission), granted);
}

// Names with an override keep their answer; only Reset removes overrides.
void Permissions::SetDefaultGranted(bool granted) { State().defaultGranted = granted; }

void Permissions::Reset() {
  State().defaultGranted = true;
  State().overrides.clear();
}

}  // namespace engine
