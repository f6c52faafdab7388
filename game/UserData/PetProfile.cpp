#include "UserData/PetProfile.h"

#include <algorithm>

#include "UserData/OwnedIdProfile.h"
#include "UserData/UnlockChecks.h"
#include "engine/json/JsonFields.h"

bool PetProfile::IsPetUnlocked(const std::string& id) const { return GetPetInfoById(id) != nullptr; }

void PetProfile::MakePetUnlocked(const std::string& id) {
  // A second record for the same id would start at level zero and never be found, as the search
  // returns the first match.
  if (IsPetUnlocked(id)) return;
  PetInfo info;
  info.id = id;
  unlockedPets.push_back(std::move(info));
}

// The pointer goes straight into the list, so do not keep it across an unlock or a reload, which
// can move or replace the records.
PetInfo* PetProfile::GetPetInfoById(const std::string& id) {
  auto it = std::find_if(unlockedPets.begin(), unlockedPets.end(), [&](const PetInfo& p) { return p.id == id; });
  return it == unlockedPets.end() ? nullptr : &*it;
}

const PetInfo* PetProfile::GetPetInfoById(const std::string& id) const {
  // The cast only shares the search, which changes nothing.
  return const_cast<PetProfile*>(this)->GetPetInfoById(id);
}

std::optional<std::string> PetProfile::GetRandomUnlockedPetId() const {
  std::vector<std::string> ids;
  for (const PetInfo& pet : unlockedPets) ids.push_back(pet.id);
  return RandomOwnedId(ids);
}

// Unlike the character check, this also unlocks what it finds; it does not save, so the caller has
// to.
std::vector<std::string> PetProfile::CheckForPetsToUnlock() {
  std::vector<std::string> ids =
      UnlockChecks::PetsToUnlock([this](const std::string& id) { return IsPetUnlocked(id); });
  for (const std::string& id : ids) {
    std::string_view event = UnlockChecks::PetUnlockEvent(id);
    if (!event.empty() && UnlockChecks::eventSender) UnlockChecks::eventSender(std::string(event));
    MakePetUnlocked(id);
  }
  return ids;
}

engine::Json PetProfile::ToJson() const {
  engine::Json json = engine::Json::object();
  json["activePetId"] = activePetId;
  engine::Json pets = engine::Json::array();
  for (const PetInfo& pet : unlockedPets) pets.push_back(pet.ToJson());
  json["unlockedPets"] = std::move(pets);
  return json;
}

void PetProfile::FromJson(const engine::Json& json) {
  using engine::json::ReadField;
  ReadField(json, "activePetId", activePetId);
  if (const engine::Json* pets = engine::json::FindMember(json, "unlockedPets")) {
    if (!pets->is_array()) throw engine::json::JsonFieldError("member \"unlockedPets\" is not an array");
    std::vector<PetInfo> list;
    for (const engine::Json& entry : *pets) {
      if (!entry.is_object()) throw engine::json::JsonFieldError("member \"unlockedPets\" holds a non-record");
      PetInfo info;
      info.FromJson(entry);
      list.push_back(std::move(info));
    }
    // The list is swapped in only after each entry has parsed, so a bad entry leaves the previous
    // pets in place, though activePetId has been read by then.
    unlockedPets = std::move(list);
  }
}
