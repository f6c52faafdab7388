/*
 * Sorts the pet table by id when it wakes and answers id lookups from it. Before Awake, an unknown
 * id falls back to the first record as entered, not to the smallest id.
 */
#include "Database/PetDatabase.h"

#include <algorithm>

#include "Database/DefinitionLookup.h"
#include "engine/core/Log.h"

void PetDatabase::Awake() {
  PersistentSingleton<PetDatabase>::Awake();
  if (_petDefinitions.empty()) engine::Log::Info("<color=red>WARNING: 宠物数据库没有任何数据!</color>");
  // Stable: records with equal ids keep their table order.
  std::stable_sort(_petDefinitions.begin(), _petDefinitions.end(),
                   [](const PetDefinition& a, const PetDefinition& b) { return a.id < b.id; });
}

PetDefinition PetDatabase::GetPetDefinitionById(std::string_view id) const {
  return FindDefinitionById(_petDefinitions, id, "The pet table");
}
