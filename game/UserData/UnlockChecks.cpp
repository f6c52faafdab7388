#include "UserData/UnlockChecks.h"

#include <cstdint>

#include "Database/CharacterDatabase.h"
#include "Database/PetDatabase.h"
#include "Database/ThemeDatabase.h"
#include "UserData/UnlockStats.h"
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

bool UnlockChecks::Reached(std::string_view unlockStats, int unlockValue) {
  return UnlockStats::instance().GetCurrentValue(unlockStats) >= static_cast<int64_t>(unlockValue);
}

namespace {

template <typename Record>
std::vector<std::string> NotOwnedAndReached(const std::vector<Record>& records, const UnlockChecks::Owns& owns) {
  std::vector<std::string> result;
  for (const Record& record : records)
    if (!owns(record.id) && UnlockChecks::Reached(record.unlockStats, record.unlockValue)) result.push_back(record.id);
  return result;
}

}  // namespace

std::vector<std::string> UnlockChecks::CharactersToUnlock(const Owns& owns) {
  const CharacterDatabase* table = TableOrLog<CharacterDatabase>("character");
  return table ? NotOwnedAndReached(table->GetAllCharacters(), owns) : std::vector<std::string>{};
}

std::vector<std::string> UnlockChecks::ThemesToUnlock(const Owns& owns) {
  const ThemeDatabase* table = TableOrLog<ThemeDatabase>("theme");
  return table ? NotOwnedAndReached(table->GetAllThemes(), owns) : std::vector<std::string>{};
}

std::vector<std::string> UnlockChecks::PetsToUnlock(const Owns& owns) {
  const PetDatabase* table = TableOrLog<PetDatabase>("pet");
  return table ? NotOwnedAndReached(table->GetAllPets(), owns) : std::vector<std::string>{};
}

std::string_view UnlockChecks::PetUnlockEvent(std::string_view id) {
  if (id == "2") return "PopUp_Monkey_Unlock";
  if (id == "3") return "PopUp_Goat_Unlock";
  if (id == "4") return "PopUp_Fox_Unlock";
  if (id == "5") return "PopUp_Raccoon_Unlock";
  return {};
}
