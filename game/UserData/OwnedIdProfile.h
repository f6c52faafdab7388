#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"

/// One uniform random choice among `ids` (a fresh shuffle bag, one draw); nullopt when empty.
std::optional<std::string> RandomOwnedId(const std::vector<std::string>& ids);

/// The owned-items logic of the character and theme profiles: the owned ids in the order of
/// unlocking without duplicates, and the owned ids not yet looked at in the store. The profiles
/// give the operations their own names.
class OwnedIdProfile {
 public:
  /// Level play (characters) or the theme loader (themes) takes a random owned item instead of
  /// the active one while this is on.
  bool randomEnabled = true;

  int32_t GetUnlockedCount() const { return static_cast<int32_t>(unlockedIds.size()); }
  /// The owned ids, in the order of unlocking.
  const std::vector<std::string>& GetUnlockedIds() const { return unlockedIds; }

 protected:
  bool IsUnlocked(const std::string& id) const;
  /// Adds `id` to the owned ones and, unless it is the profile's default, to the unseen ones.
  void MakeUnlocked(const std::string& id, const std::string& defaultId);
  bool IsNewUnlocked(const std::string& id) const;
  /// Removes the first occurrence of `id` from the unseen ones.
  void MarkSeen(const std::string& id);
  std::optional<std::string> RandomUnlockedId() const { return RandomOwnedId(unlockedIds); }

  /// The three shared members, in their stored order, after the profile's active id.
  void WriteOwned(engine::Json& json) const;
  void ReadOwned(const engine::Json& json);

  std::vector<std::string> unlockedIds;
  /// Never holds the default id.
  std::vector<std::string> newUnlockedIds;
};
