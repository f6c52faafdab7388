#include "UserData/CharacterProfile.h"

#include <algorithm>

#include "Stats/UnlockChecks.h"
#include "Tools/ShuffleQueue.h"
#include "Tools/Storage/StorageUtility.h"
#include "UserData/ProfileSlot.h"
#include "engine/json/JsonFields.h"

std::unique_ptr<CharacterProfile> CharacterProfile::s_instance;

bool CharacterProfile::IsCharacterUnlocked(const std::string& id) const {
  return std::find(unlockedIds.begin(), unlockedIds.end(), id) != unlockedIds.end();
}

void CharacterProfile::MakeCharacterUnlocked(const std::string& id) {
  if (IsCharacterUnlocked(id)) return;
  unlockedIds.push_back(id);
  if (id != defaultCharacterId) newUnlockedIds.push_back(id);
}

bool CharacterProfile::IsCharacterNewUnlocked(const std::string& id) const {
  return std::find(newUnlockedIds.begin(), newUnlockedIds.end(), id) != newUnlockedIds.end();
}

void CharacterProfile::NewUnlockCharacterDone(const std::string& id) {
  auto it = std::find(newUnlockedIds.begin(), newUnlockedIds.end(), id);
  if (it != newUnlockedIds.end()) newUnlockedIds.erase(it);
  Save();
}

std::optional<std::string> CharacterProfile::GetRandomUnlockedCharacterId() const {
  if (unlockedIds.empty()) return std::nullopt;
  ShuffleQueue<std::string> bag;
  for (const std::string& id : unlockedIds) bag.Add(id);
  return bag.GetNext();
}

std::vector<std::string> CharacterProfile::CheckForCharactersToUnlock() const {
  return UnlockChecks::CharactersToUnlock(*this);
}

void CharacterProfile::Save() { StorageUtility::Save(*this, kStorageKey); }

void CharacterProfile::Load() {
  std::optional<CharacterProfile> loaded = StorageUtility::Load<CharacterProfile>(kStorageKey);
  bool fresh = !loaded;
  CharacterProfile& profile = InstallProfile(s_instance, fresh ? CharacterProfile() : std::move(*loaded));
  if (fresh) {
    profile.MakeCharacterUnlocked(profile.activeCharacterId);
    profile.Save();
  }
}

engine::Task<void> CharacterProfile::CloudSave() { return StorageUtility::CloudSave(*this, kStorageKey); }

void CharacterProfile::Delete() { StorageUtility::Delete(kStorageKey); }

engine::Json CharacterProfile::ToJson() const {
  engine::Json json = engine::Json::object();
  json["activeCharacterId"] = activeCharacterId;
  json["randomEnabled"] = randomEnabled;
  json["unlockedIds"] = unlockedIds;
  json["newUnlockedIds"] = newUnlockedIds;
  return json;
}

void CharacterProfile::FromJson(const engine::Json& json) {
  using engine::json::ReadField;
  ReadField(json, "activeCharacterId", activeCharacterId);
  ReadField(json, "randomEnabled", randomEnabled);
  ReadField(json, "unlockedIds", unlockedIds);
  ReadField(json, "newUnlockedIds", newUnlockedIds);
}
