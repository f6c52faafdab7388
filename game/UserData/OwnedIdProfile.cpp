#include "UserData/OwnedIdProfile.h"

#include <algorithm>

#include "Common/ShuffleQueue.h"
#include "engine/json/JsonFields.h"

std::optional<std::string> RandomOwnedId(const std::vector<std::string>& ids) {
  if (ids.empty()) return std::nullopt;
  ShuffleQueue<std::string> bag;
  for (const std::string& id : ids) bag.Add(id);
  return bag.GetNext();
}

bool OwnedIdProfile::IsUnlocked(const std::string& id) const {
  return std::find(unlockedIds.begin(), unlockedIds.end(), id) != unlockedIds.end();
}

void OwnedIdProfile::MakeUnlocked(const std::string& id, const std::string& defaultId) {
  // Returning early keeps the owned list free of duplicates and stops an item already seen from
  // becoming new again.
  if (IsUnlocked(id)) return;
  unlockedIds.push_back(id);
  if (id != defaultId) newUnlockedIds.push_back(id);
}

bool OwnedIdProfile::IsNewUnlocked(const std::string& id) const {
  return std::find(newUnlockedIds.begin(), newUnlockedIds.end(), id) != newUnlockedIds.end();
}

void OwnedIdProfile::MarkSeen(const std::string& id) {
  auto it = std::find(newUnlockedIds.begin(), newUnlockedIds.end(), id);
  // An id that is not listed is ignored; erasing at the end iterator would be undefined.
  if (it != newUnlockedIds.end()) newUnlockedIds.erase(it);
}

void OwnedIdProfile::WriteOwned(engine::Json& json) const {
  json["randomEnabled"] = randomEnabled;
  json["unlockedIds"] = unlockedIds;
  json["newUnlockedIds"] = newUnlockedIds;
}

void OwnedIdProfile::ReadOwned(const engine::Json& json) {
  using engine::json::ReadField;
  ReadField(json, "randomEnabled", randomEnabled);
  ReadField(json, "unlockedIds", unlockedIds);
  ReadField(json, "newUnlockedIds", newUnlockedIds);
}
