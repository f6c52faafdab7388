#include "UserData/CharacterProfile.h"

#include "UserData/UnlockChecks.h"
#include "engine/json/JsonFields.h"

void CharacterProfile::NewUnlockCharacterDone(const std::string& id) {
  MarkSeen(id);
  // Saves even when the id was not in the unseen list.
  Save();
}

std::vector<std::string> CharacterProfile::CheckForCharactersToUnlock() const {
  return UnlockChecks::CharactersToUnlock([this](const std::string& id) { return IsCharacterUnlocked(id); });
}

engine::Json CharacterProfile::ToJson() const {
  engine::Json json = engine::Json::object();
  json["activeCharacterId"] = activeCharacterId;
  WriteOwned(json);
  return json;
}

void CharacterProfile::FromJson(const engine::Json& json) {
  engine::json::ReadField(json, "activeCharacterId", activeCharacterId);
  ReadOwned(json);
}
