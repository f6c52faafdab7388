#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Database/CharacterDefinition.h"
#include "Database/PetDefinition.h"
#include "Database/ThemeDefinition.h"

/// Reads the three definition tables from the designer files characters.json, pets.json and
/// themes.json under the asset folder (ResourceLoader::AssetRoot).
class DatabaseLoader {
 public:
  static constexpr const char* kCharactersFile = "characters.json";
  static constexpr const char* kPetsFile = "pets.json";
  static constexpr const char* kThemesFile = "themes.json";

  /// Creates the three persistent table objects ("CharacterDatabase", "PetDatabase",
  /// "ThemeDatabase") from the asset files, in the current engine. Call once at start, before the
  /// first lookup; a table that already exists is left as it is. A missing or damaged file is
  /// logged and gives an empty table.
  static void LoadDefinitionTables();

  /// Parsers of the file texts; `source` names the file in log lines. A text that is no JSON
  /// gives an empty list; a record without a string id is skipped; a field of the wrong type
  /// keeps its default. Each problem is logged.
  static std::vector<CharacterDefinition> ParseCharacters(std::string_view json, std::string_view source);
  static std::vector<PetDefinition> ParsePets(std::string_view json, std::string_view source);
  static std::vector<ThemeDefinition> ParseThemes(std::string_view json, std::string_view source);
};
