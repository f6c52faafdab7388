#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/json/Json.h"

/// The themes the player owns and uses. One process-wide instance, set by Load.
class ThemeProfile {
 public:
  static constexpr const char* kStorageKey = "Themes";
  /// Owned by every new profile, never marked new. Not stored.
  static inline const std::string defaultThemeId = "1";

  static ThemeProfile* instance() { return s_instance.get(); }

  std::string activeThemeId = defaultThemeId;
  /// The theme loader takes a random owned theme instead of the active one while this is on.
  bool randomEnabled = true;

  bool IsThemeUnlocked(const std::string& id) const;
  /// Adds `id` to the owned ones (and to the unseen ones unless it is the default). Does not save.
  void MakeThemeUnlocked(const std::string& id);
  bool IsThemeNewUnlocked(const std::string& id) const;
  /// Marks `id` as seen, then saves.
  void NewUnlockThemeDone(const std::string& id);
  /// Owned ids not yet looked at in the store (the list itself).
  std::vector<std::string>& GetNewUnlockThemes() { return newUnlockedIds; }
  int32_t GetUnlockedCount() const { return static_cast<int32_t>(unlockedIds.size()); }
  /// One owned id chosen uniformly at random; nullopt when none is owned.
  std::optional<std::string> GetRandomUnlockedThemeId() const;
  /// The ids of the theme table whose unlock statistic has reached its value and that are
  /// not owned yet. Changes nothing.
  std::vector<std::string> CheckForThemesToUnlock() const;

  void Save();
  static void Load();
  engine::Task<void> CloudSave();
  static void Delete();

  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);

 private:
  /// In the order of unlocking, without duplicates.
  std::vector<std::string> unlockedIds;
  /// Never holds the default id.
  std::vector<std::string> newUnlockedIds;

  static std::unique_ptr<ThemeProfile> s_instance;
};
