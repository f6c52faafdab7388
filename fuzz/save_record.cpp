// The save-record reader: whatever a store holds under a profile's key, reading it gives the
// profile, nothing, or the documented StorageReadError; a profile that reads saves and reads
// back the same. Base64 wrapping round-trips any bytes. Then the start of a game over a store
// whose records and data version the input changes (text, a record with a valid check, deep
// nesting, an integer, REAL, BLOB, NULL, gone): every record left alone survives as it was, every
// record replaced is kept beside the store as it was, and all seven profiles are there.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
#include "UserData/UserDataBundle.h"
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

namespace fs = std::filesystem;

const char* const kKeys[] = {"PlayData", "Weapons", "Income", "Characters", "Themes", "Settings", "Pets", "Ads"};

// A folder of this process's own for the kept copies, emptied for every input.
const fs::path& KeptFolder() {
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() / ("fuzz_save_record-" + std::to_string(getpid()));
    fs::create_directories(f);
    return f;
  }();
  return folder;
}

// The kept copies by key (the files "<prefix>...-<key>-<ticks>[-n].txt"), their contents.
std::multimap<std::string, std::string> Kept(const std::string& prefix) {
  std::multimap<std::string, std::string> kept;
  for (const auto& entry : fs::directory_iterator(KeptFolder())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    for (const char* key : kKeys) {
      if (name.find("-" + std::string(key) + "-") == std::string::npos) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      kept.emplace(key, std::string(std::istreambuf_iterator<char>(in), {}));
    }
  }
  return kept;
}

bool WasKept(const std::multimap<std::string, std::string>& kept, const std::string& key, const std::string& bytes) {
  auto [from, to] = kept.equal_range(key);
  for (auto it = from; it != to; ++it)
    if (it->second == bytes) return true;
  return false;
}

// The bytes a kept copy of `value` holds.
std::string KeptBytes(const engine::PrefValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
  return std::get<engine::ForeignPrefValue>(value).bytes;
}

// A value of the kind `kind` made from `payload`.
engine::PrefValue Mutated(uint8_t kind, const std::string& payload, const std::string& original) {
  switch (kind % 8) {
    case 0:
      return payload;
    case 1:
      return RecordOver(payload);
    case 2: {
      // Nesting deep enough to run any recursive reader off the stack.
      const size_t depth = 1000 + (payload.size() * 97) % 120000;
      return RecordOver("{\"currentLevel\":" + std::string(depth, '[') + std::string(depth, ']') + "}");
    }
    case 3:
      return static_cast<int64_t>(payload.size()) - 3;
    case 4:
      return engine::ForeignPrefValue{"REAL", "10.5"};
    case 5:
      return engine::ForeignPrefValue{"BLOB", original};
    case 6:
      return engine::ForeignPrefValue{"NULL", {}};
    default:
      return RecordOver(original.size() > 8 ? original.substr(0, original.size() / 2) : payload);
  }
}

// A store as the first run leaves it, then changed by the input: the first byte picks the data
// version, the second which records change, each next byte one changed record's kind; the rest
// is the payload. Then the game starts over it.
void StartOverChangedStore(const std::string& input) {
  if (input.size() < 2) return;
  for (const auto& entry : fs::directory_iterator(KeptFolder())) fs::remove_all(entry.path());
  auto store = std::make_shared<engine::MemoryPrefStore>(KeptFolder());
  engine::ScopedPrefStore scope(store);
  UserDataBundle::instance().ResetForTests();
  UserDataBundle::instance().LoadAll(1);

  const uint8_t version = static_cast<uint8_t>(input[0]);
  const uint8_t mask = static_cast<uint8_t>(input[1]);
  size_t at = 2;
  std::map<std::string, bool> changed;
  for (int i = 0; i < 8; ++i) {
    if (!(mask & (1u << i))) continue;
    const uint8_t kind = at < input.size() ? static_cast<uint8_t>(input[at++]) : 0;
    const std::string original = store->GetString(kKeys[i]).value_or("");
    store->SetCommitted(kKeys[i], Mutated(kind, input.substr(std::min(at, input.size())), original));
    changed[kKeys[i]] = true;
  }
  switch (version % 8) {
    case 0:
      break;  // the same version
    case 1:
      store->SetCommitted("Data_Version", static_cast<int64_t>(static_cast<int8_t>(version)));
      break;
    case 2:
      store->SetCommitted("Data_Version", std::string("1"));
      break;
    case 3:
      store->SetCommitted("Data_Version", engine::ForeignPrefValue{"REAL", "1.0"});
      break;
    case 4:
      store->SetCommitted("Data_Version", engine::ForeignPrefValue{"BLOB", "\x01"});
      break;
    case 5:
      store->SetCommitted("Data_Version", engine::ForeignPrefValue{"NULL", {}});
      break;
    case 6:
      store->DeleteKey("Data_Version");
      if (!store->Flush()) std::abort();
      break;
    default:
      store->SetCommitted("Data_Version", static_cast<int64_t>(2));
      break;
  }
  const bool versionChanged = store->GetInt("Data_Version") != 1;
  std::map<std::string, engine::PrefValue> before;
  for (const char* key : kKeys)
    if (auto v = store->Value(key)) before.emplace(key, *v);

  UserDataBundle::instance().ResetForTests();
  UserDataBundle::instance().LoadAll(1);

  if (!PlayData::instance() || !WeaponProfile::instance() || !IncomeProfile::instance() ||
      !CharacterProfile::instance() || !ThemeProfile::instance() || !GameSettings::instance() ||
      !PetProfile::instance()) {
    std::abort();
  }
  if (store->GetInt("Data_Version") != 1) std::abort();
  const auto damaged = Kept("damaged-");
  const auto versioned = Kept("version-");
  for (const auto& [key, value] : before) {
    const std::optional<engine::PrefValue> now = store->Value(key);
    if (versionChanged) {
      // Everything may be rewritten, so everything was kept first.
      if (!WasKept(versioned, key, KeptBytes(value))) std::abort();
    } else if (!changed[key]) {
      if (now != value) std::abort();  // left alone: survives as it was
    } else if (now != value && !WasKept(damaged, key, KeptBytes(value))) {
      std::abort();  // replaced, and not kept
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string input(reinterpret_cast<const char*>(bytes), size);
  StartOverChangedStore(input);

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
