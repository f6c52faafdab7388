#pragma once
#include <string_view>
#include <vector>

#include "Database/ThemeDefinition.h"
#include "Tools/Singleton/PersistentSingleton.h"

/// The table of themes; one instance that survives scene loads.
class ThemeDatabase : public PersistentSingleton<ThemeDatabase> {
 public:
  ThemeDatabase() = default;
  explicit ThemeDatabase(std::vector<ThemeDefinition> definitions) : themeDefinitions(std::move(definitions)) {}

  void Awake() override;

  /// A copy of the record with this id; the first record when the id is not in the table.
  ThemeDefinition GetThemeDataForId(std::string_view id) const;
  /// The whole table, in table order.
  const std::vector<ThemeDefinition>& GetAllThemes() const { return themeDefinitions; }

  std::vector<ThemeDefinition> themeDefinitions;
};
