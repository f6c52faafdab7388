// The save-record reader: whatever a store holds under a profile's key, reading it gives the
// profile, nothing, or the documented StorageReadError; a profile that reads saves and reads
// back the same. Base64 wrapping round-trips any bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "UserData/AdsHistory.h"
#include "UserData/CharacterProfile.h"
#include "UserData/GameSettings.h"
#include "UserData/IncomeProfile.h"
#include "UserData/PetProfile.h"
#include "UserData/PlayData.h"
#include "UserData/Storage/DataHash.h"
#include "UserData/Storage/Obfuscator.h"
#include "UserData/Storage/StorageUtility.h"
#include "UserData/ThemeProfile.h"
#include "UserData/WeaponProfile.h"
#include "engine/storage/MemoryPrefStore.h"

namespace {

std::string RecordOver(const std::string& json) {
  const std::string data = Obfuscator::Encode(json);
  return "{\"data\":\"" + data + "\",\"check\":\"" + DataHash::CreateCheck(data) + "\"}";
}

template <typename Profile>
void ReadAsProfile(engine::MemoryPrefStore& store, const std::string& value, const std::string& key) {
  store.SetString(key, value);
  std::optional<Profile> profile;
  try {
    profile = StorageUtility::Load<Profile>(key);
  } catch (const StorageReadError&) {
    return;  // the documented failure of an unreadable record
  }
  if (!profile) return;
  const std::string json = profile->ToJson().dump();
  StorageUtility::Save(json, key);
  std::optional<Profile> again = StorageUtility::Load<Profile>(key);
  if (!again || again->ToJson().dump() != json) std::abort();
}

void ReadAsEach(engine::MemoryPrefStore& store, const std::string& value) {
  ReadAsProfile<PlayData>(store, value, "PlayData");
  ReadAsProfile<WeaponProfile>(store, value, "Weapons");
  ReadAsProfile<IncomeProfile>(store, value, "Income");
  ReadAsProfile<CharacterProfile>(store, value, "Characters");
  ReadAsProfile<ThemeProfile>(store, value, "Themes");
  ReadAsProfile<GameSettings>(store, value, "Settings");
  ReadAsProfile<PetProfile>(store, value, "Pets");
  ReadAsProfile<AdsHistory>(store, value, "Ads");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string input(reinterpret_cast<const char*>(bytes), size);

  auto store = std::make_shared<engine::MemoryPrefStore>();
  engine::ScopedPrefStore scope(store);
  // The bytes as the stored record itself, and as the profile JSON inside a record whose check
  // holds, so the JSON reader of every profile is reached too.
  for (const std::string& value : {input, RecordOver(input)}) {
    ReadAsEach(*store, value);
  }

  if (Obfuscator::Decode(Obfuscator::Encode(input)) != input) std::abort();
  try {
    Obfuscator::Decode(input);
  } catch (const std::invalid_argument&) {
    // not Base64: the documented failure
  }
  if (DataHash::CreateCheck(input).size() != 64) std::abort();
  return 0;
}
