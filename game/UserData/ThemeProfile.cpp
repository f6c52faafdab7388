#include "UserData/ThemeProfile.h"

#include "UserData/UnlockChecks.h"
#include "engine/json/JsonFields.h"

void ThemeProfile::NewUnlockThemeDone(const std::string& id) {
  MarkSeen(id);
  Save();
}

// Passes the ownership test in as a callback; unlocking the returned ids is left to the caller.
std::vector<std::string> ThemeProfile::CheckForThemesToUnlock() const {
  return UnlockChecks::ThemesToUnlock([this](const std::string& id) { return IsThemeUnlocked(id); });
}

engine::Json ThemeProfile::ToJson() const {
  engine::Json json = engine::Json::object();
  json["activeThemeId"] = activeThemeId;
  WriteOwned(json);
  return json;
}

void ThemeProfile::FromJson(const engine::Json& json) {
  engine::json::ReadField(json, "activeThemeId", activeThemeId);
  ReadOwned(json);
}
