/*
 * Logs a notice when the theme table wakes up empty, and answers id lookups through the shared
 * search, in table order.
 */
#include "Database/ThemeDatabase.h"

#include "Database/DefinitionLookup.h"
#include "engine/core/Log.h"

void ThemeDatabase::Awake() {
  PersistentSingleton<ThemeDatabase>::Awake();
  if (themeDefinitions.empty()) engine::Log::Info("<color=red>WARNING: 主题数据库没有任何主题数据!</color>");
}

ThemeDefinition ThemeDatabase::GetThemeDataForId(std::string_view id) const {
  return FindDefinitionById(themeDefinitions, id, "The theme table");
}
