#include "Stats/UnlockChecks.h"

#include <cstdint>

#include "Database/CharacterDatabase.h"
#include "Database/PetDatabase.h"
#include "Database/ThemeDatabase.h"
#include "Stats/UnlockStats.h"
#include "UserData/CharacterProfile.h"
#include "UserData/PetProfile.h"
#include "UserData/ThemeProfile.h"
#include "engine/core/Log.h"

namespace {

// Checking before the tables exist finds nothing to unlock; it is logged, not a crash.
template <typename Table>
Table* TableOrLog(const char* name) {
  Table* table = Table::instance();
  if (!table) engine::Log::Error(std::string("Unlock check without the ") + name + " table");
  return table;
}

}  // namespace

// The bound is inclusive: a value of 10 is reached at exactly 10. A statistic that cannot be read
// comes back as -1, so even a threshold of 0 stays unreached.
bool UnlockChecks::Reached(std::string_view unlockStats, int unlockValue) {
  return UnlockStats::instance().GetCurrentValue(unlockStats) >= static_cast<int64_t>(unlockValue);
}

std::vector<std::string> UnlockChecks::CharactersToUnlock(const CharacterProfile& profile) {
  std::vector<std::string> result;
  const CharacterDatabase* table = TableOrLog<CharacterDatabase>("character");
  if (!table) return result;
  for (const CharacterDefinition& record : table->GetAllCharacters())
    if (!profile.IsCharacterUnlocked(record.id) && Reached(record.unlockStats, record.unlockValue))
      result.push_back(record.id);
  return result;
}

std::vector<std::string> UnlockChecks::ThemesToUnlock(const ThemeProfile& profile) {
  std::vector<std::string> result;
  const ThemeDatabase* table = TableOrLog<ThemeDatabase>("theme");
  if (!table) return result;
  for (const ThemeDefinition& record : table->GetAllThemes())
    if (!profile.IsThemeUnlocked(record.id) && Reached(record.unlockStats, record.unlockValue))
      result.push_back(record.id);
  return result;
}

std::vector<std::string> UnlockChecks::UnlockPets(PetProfile& profile, const SendEvent& sendEvent) {
  std::vector<std::string> result;
  const PetDatabase* table = TableOrLog<PetDatabase>("pet");
  if (!table) return result;
  for (const PetDefinition& record : table->GetAllPets()) {
    if (profile.IsPetUnlocked(record.id) || !Reached(record.unlockStats, record.unlockValue)) continue;
    std::string_view event = PetUnlockEvent(record.id);
    if (!event.empty() && sendEvent) sendEvent(std::string(event));
    profile.MakePetUnlocked(record.id);
    result.push_back(record.id);
  }
  return result;
}

std::string_view UnlockChecks::PetUnlockEvent(std::string_view id) {
  if (id == "2") return "PopUp_Monkey_Unlock";
  if (id == "3") return "PopUp_Goat_Unlock";
  if (id == "4") return "PopUp_Fox_Unlock";
  if (id == "5") return "PopUp_Raccoon_Unlock";
  return {};
}
