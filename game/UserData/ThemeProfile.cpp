#include "UserData/ThemeProfile.h"

#include <algorithm>

#include "Stats/UnlockChecks.h"
#include "Tools/ShuffleQueue.h"
#include "Tools/Storage/StorageUtility.h"
#include "UserData/ProfileSlot.h"
#include "engine/json/JsonFields.h"

std::unique_ptr<ThemeProfile> ThemeProfile::s_instance;

bool ThemeProfile::IsThemeUnlocked(const std::string& id) const {
  return std::find(unlockedIds.begin(), unlockedIds.end(), id) != unlockedIds.end();
}

void ThemeProfile::MakeThemeUnlocked(const std::string& id) {
  if (IsThemeUnlocked(id)) return;
  unlockedIds.push_back(id);
  if (id != defaultThemeId) newUnlockedIds.push_back(id);
}

bool ThemeProfile::IsThemeNewUnlocked(const std::string& id) const {
  return std::find(newUnlockedIds.begin(), newUnlockedIds.end(), id) != newUnlockedIds.end();
}

void ThemeProfile::NewUnlockThemeDone(const std::string& id) {
  auto it = std::find(newUnlockedIds.begin(), newUnlockedIds.end(), id);
  if (it != newUnlockedIds.end()) newUnlockedIds.erase(it);
  Save();
}

std::optional<std::string> ThemeProfile::GetRandomUnlockedThemeId() const {
  if (unlockedIds.empty()) return std::nullopt;
  ShuffleQueue<std::string> bag;
  for (const std::string& id : unlockedIds) bag.Add(id);
  return bag.GetNext();
}

std::vector<std::string> ThemeProfile::CheckForThemesToUnlock() const { return UnlockChecks::ThemesToUnlock(*this); }

void ThemeProfile::Save() { StorageUtility::Save(*this, kStorageKey); }

void ThemeProfile::Load() {
  std::optional<ThemeProfile> loaded = StorageUtility::Load<ThemeProfile>(kStorageKey);
  bool fresh = !loaded;
  ThemeProfile& profile = InstallProfile(s_instance, fresh ? ThemeProfile() : std::move(*loaded));
  if (fresh) {
    profile.MakeThemeUnlocked(profile.activeThemeId);
    profile.Save();
  }
}

engine::Task<void> ThemeProfile::CloudSave() { return StorageUtility::CloudSave(*this, kStorageKey); }

void ThemeProfile::Delete() { StorageUtility::Delete(kStorageKey); }

engine::Json ThemeProfile::ToJson() const {
  engine::Json json = engine::Json::object();
  json["activeThemeId"] = activeThemeId;
  json["randomEnabled"] = randomEnabled;
  json["unlockedIds"] = unlockedIds;
  json["newUnlockedIds"] = newUnlockedIds;
  return json;
}

void ThemeProfile::FromJson(const engine::Json& json) {
  using engine::json::ReadField;
  ReadField(json, "activeThemeId", activeThemeId);
  ReadField(json, "randomEnabled", randomEnabled);
  ReadField(json, "unlockedIds", unlockedIds);
  ReadField(json, "newUnlockedIds", newUnlockedIds);
}
