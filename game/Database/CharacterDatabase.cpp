/*
 * Logs a notice when the character table wakes up empty, and answers id lookups through the search
 * that the definition tables share.
 */
#include "Database/CharacterDatabase.h"

#include "Database/DefinitionLookup.h"
#include "engine/core/Log.h"

void CharacterDatabase::Awake() {
  PersistentSingleton<CharacterDatabase>::Awake();
  if (characterDefinitions.empty()) engine::Log::Info("<color=red>WARNING: 角色数据库没有任何角色数据!</color>");
}

CharacterDefinition CharacterDatabase::GetCharacterDataForId(std::string_view id) const {
  return FindDefinitionById(characterDefinitions, id, "The character table");
}
