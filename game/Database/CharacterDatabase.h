#pragma once
#include <string_view>
#include <vector>

#include "Database/CharacterDefinition.h"
#include "Tools/Singleton/PersistentSingleton.h"

/// The table of characters; one instance that survives scene loads.
class CharacterDatabase : public PersistentSingleton<CharacterDatabase> {
 public:
  CharacterDatabase() = default;
  explicit CharacterDatabase(std::vector<CharacterDefinition> definitions)
      : characterDefinitions(std::move(definitions)) {}

  void Awake() override;

  /// A copy of the record with this id; the first record when the id is not in the table.
  CharacterDefinition GetCharacterDataForId(std::string_view id) const;
  /// The whole table, in table order.
  const std::vector<CharacterDefinition>& GetAllCharacters() const { return characterDefinitions; }

  std::vector<CharacterDefinition> characterDefinitions;
};
