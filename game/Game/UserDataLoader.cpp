#include "Game/UserDataLoader.h"

#include <set>
#include <string>
#include <vector>

#include "Collectable/Gem/GemSettings.h"
#include "Database/CharacterDatabase.h"
#include "Database/Gameplay.h"
#include "Database/PetDatabase.h"
#include "Database/ThemeDatabase.h"
#include "UserData/CharacterProfile.h"
#include "UserData/PetProfile.h"
#include "UserData/ThemeProfile.h"
#include "UserData/UserDataBundle.h"
#include "engine/core/Log.h"

namespace {

// An id a profile holds that its table lacks plays as the table's first record: legal, but a sign
// of a save from another build or a record the designer removed, so it is said once at load.
template <typename Records>
void WarnMissing(const char* key, const char* table, const std::vector<std::string>& ids, const Records& records) {
  if (records.empty()) return;  // the empty table has its own line
  std::set<std::string> said;
  for (const std::string& id : ids) {
    if (!said.insert(id).second) continue;
    bool found = false;
    for (const auto& record : records) found = found || record.id == id;
    if (!found) {
      engine::Log::Warning(std::string("\"") + key + "\" holds the id \"" + id + "\", which the " + table +
                           " table lacks; it plays as the table's first record");
    }
  }
}

void WarnIdsMissingFromTables() {
  const CharacterProfile* characters = CharacterProfile::instance();
  if (const CharacterDatabase* table = CharacterDatabase::instance(); table && characters) {
    std::vector<std::string> ids = characters->GetUnlockedIds();
    ids.insert(ids.begin(), characters->activeCharacterId);
    WarnMissing(CharacterProfile::kStorageKey, "character", ids, table->GetAllCharacters());
  }
  const ThemeProfile* themes = ThemeProfile::instance();
  if (const ThemeDatabase* table = ThemeDatabase::instance(); table && themes) {
    std::vector<std::string> ids = themes->GetUnlockedIds();
    ids.insert(ids.begin(), themes->activeThemeId);
    WarnMissing(ThemeProfile::kStorageKey, "theme", ids, table->GetAllThemes());
  }
  const PetProfile* pets = PetProfile::instance();
  if (const PetDatabase* table = PetDatabase::instance(); table && pets) {
    std::vector<std::string> ids{pets->activePetId};
    for (const PetInfo& pet : pets->GetUnlockedPets()) ids.push_back(pet.id);
    WarnMissing(PetProfile::kStorageKey, "pet", ids, table->GetAllPets());
  }
}

}  // namespace

void UserDataLoader::Awake() {
  UserDataBundle& bundle = UserDataBundle::instance();
  if (!bundle.loaded()) {
    bundle.LoadAll(_config.dataVersion);
    WarnIdsMissingFromTables();
  }

  if (!_config.gameplay) {
    engine::Log::Warning("UserDataLoader: no tuning asset set; using the default tuning values");
    _config.gameplay = std::make_shared<Gameplay>();
  }
  Gameplay::Choose(_config.gameplay);
  // The game-state asset is made current by the scene itself (SessionStats::Init).
  if (!_config.gemSettings) {
    engine::Log::Warning("UserDataLoader: no gem table set; using the default gem table");
    _config.gemSettings = std::make_shared<GemSettings>();
  }
  GemSettings::Choose(_config.gemSettings);
}
