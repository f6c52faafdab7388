#pragma once
#include <string_view>
#include <vector>

#include "Database/PetDefinition.h"
#include "Tools/Singleton/PersistentSingleton.h"

/// The table of pets; one instance that survives scene loads. Held sorted by id as text (so
/// "10" sorts before "2"), whatever order the designer entered.
class PetDatabase : public PersistentSingleton<PetDatabase> {
 public:
  PetDatabase() = default;
  explicit PetDatabase(std::vector<PetDefinition> definitions) : _petDefinitions(std::move(definitions)) {}

  void Awake() override;

  /// A copy of the record with this id; the first record (smallest id as text) when absent.
  PetDefinition GetPetDefinitionById(std::string_view id) const;
  /// The whole table, in id order once the component has woken.
  const std::vector<PetDefinition>& GetAllPets() const { return _petDefinitions; }

 private:
  std::vector<PetDefinition> _petDefinitions;
};
