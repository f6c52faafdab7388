#pragma once
#include <optional>
#include <string>
#include <vector>

#include "UserData/OwnedIdProfile.h"
#include "UserData/StoredProfile.h"
#include "engine/json/Json.h"

/// The characters the player owns and uses. One process-wide instance, set by Load.
class CharacterProfile : public StoredProfile<CharacterProfile>, public OwnedIdProfile {
 public:
  static constexpr const char* kStorageKey = "Characters";
  /// Owned by every new profile, never marked new. Not stored.
  static inline const std::string defaultCharacterId = "1";

  std::string activeCharacterId = defaultCharacterId;

  bool IsCharacterUnlocked(const std::string& id) const { return IsUnlocked(id); }
  /// Adds `id` to the owned ones (and to the unseen ones unless it is the default). Does not save.
  void MakeCharacterUnlocked(const std::string& id) { MakeUnlocked(id, defaultCharacterId); }
  bool IsCharacterNewUnlocked(const std::string& id) const { return IsNewUnlocked(id); }
  /// Marks `id` as seen, then saves.
  void NewUnlockCharacterDone(const std::string& id);
  /// Owned ids not yet looked at in the store (the list itself).
  std::vector<std::string>& GetNewUnlockCharacters() { return newUnlockedIds; }
  /// One owned id chosen uniformly at random; nullopt when none is owned.
  std::optional<std::string> GetRandomUnlockedCharacterId() const { return RandomUnlockedId(); }
  /// The ids of the character table whose unlock statistic has reached its value and that are
  /// not owned yet. Changes nothing.
  std::vector<std::string> CheckForCharactersToUnlock() const;

  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);

 private:
  friend StoredProfile;
  void OnCreated() { MakeCharacterUnlocked(activeCharacterId); }
};
