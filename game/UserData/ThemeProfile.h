#pragma once
#include <optional>
#include <string>
#include <vector>

#include "UserData/OwnedIdProfile.h"
#include "UserData/StoredProfile.h"
#include "engine/json/Json.h"

/// The themes the player owns and uses. One process-wide instance, set by Load.
class ThemeProfile : public StoredProfile<ThemeProfile>, public OwnedIdProfile {
 public:
  static constexpr const char* kStorageKey = "Themes";
  /// Owned by every new profile, never marked new. Not stored.
  static inline const std::string defaultThemeId = "1";

  std::string activeThemeId = defaultThemeId;

  bool IsThemeUnlocked(const std::string& id) const { return IsUnlocked(id); }
  /// Adds `id` to the owned ones (and to the unseen ones unless it is the default). Does not save.
  void MakeThemeUnlocked(const std::string& id) { MakeUnlocked(id, defaultThemeId); }
  bool IsThemeNewUnlocked(const std::string& id) const { return IsNewUnlocked(id); }
  /// Marks `id` as seen, then saves.
  void NewUnlockThemeDone(const std::string& id);
  /// Owned ids not yet looked at in the store (the list itself).
  std::vector<std::string>& GetNewUnlockThemes() { return newUnlockedIds; }
  /// One owned id chosen uniformly at random; nullopt when none is owned.
  std::optional<std::string> GetRandomUnlockedThemeId() const { return RandomUnlockedId(); }
  /// The ids of the theme table whose unlock statistic has reached its value and that are
  /// not owned yet. Changes nothing.
  std::vector<std::string> CheckForThemesToUnlock() const;

  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);

 private:
  friend StoredProfile;
  void OnCreated() { MakeThemeUnlocked(activeThemeId); }
};
