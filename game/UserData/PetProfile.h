#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "UserData/PetInfo.h"
#include "UserData/StoredProfile.h"
#include "engine/json/Json.h"

/// The pets the player owns, with their ability levels, and the active pet. One process-wide
/// instance, set by Load.
class PetProfile : public StoredProfile<PetProfile> {
 public:
  static constexpr const char* kStorageKey = "Pets";
  /// Owned by every new profile. Not stored.
  static inline const std::string defaultPetId = "1";

  std::string activePetId = defaultPetId;

  bool IsPetUnlocked(const std::string& id) const;
  /// Adds a PetInfo with both levels 0 unless the pet is owned. Does not save.
  void MakePetUnlocked(const std::string& id);
  /// The stored entry of an owned pet (raise its levels in place, then Save); nullptr when the
  /// pet is not owned. Valid until the next unlock.
  PetInfo* GetPetInfoById(const std::string& id);
  const PetInfo* GetPetInfoById(const std::string& id) const;
  /// The owned pets, in the order of unlocking.
  const std::vector<PetInfo>& GetUnlockedPets() const { return unlockedPets; }
  /// One owned pet id chosen uniformly at random; nullopt when none is owned.
  std::optional<std::string> GetRandomUnlockedPetId() const;
  /// Unlocks, in id order, every pet of the pet table whose unlock statistic has reached its
  /// value, and returns their ids. Does not save.
  std::vector<std::string> CheckForPetsToUnlock();

  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);

 private:
  friend StoredProfile;
  void OnCreated() { MakePetUnlocked(activePetId); }

  std::vector<PetInfo> unlockedPets;
};
