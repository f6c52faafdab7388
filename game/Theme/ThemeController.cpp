/*
 * Swaps the stage's theme object for the one the profile asks for. Reload picks an id, stops early
 * if that theme already stands, and otherwise cleans up before it loads. That order matters: a
 * theme enabled while another is current does not take over. The id of the loaded theme is kept in
 * the session statistics.
 */
#include "Theme/ThemeController.h"

#include <optional>
#include <string>

#include "Database/ThemeDatabase.h"
#include "Stats/SessionStats.h"
#include "Tools/ResourceLoader.h"
#include "UserData/ThemeProfile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void ThemeController::Reload() {
  ThemeProfile* profile = ThemeProfile::instance();
  ThemeDatabase* table = ThemeDatabase::instance();
  if (!profile || !table) {
    engine::Log::Error("No theme profile or theme table to load a theme from");
    return;
  }
  std::optional<std::string> id;
  if (profile->randomEnabled) {
    id = profile->GetRandomUnlockedThemeId();
    engine::Log::Info("Random theme: " + id.value_or(""));
  } else {
    id = profile->activeThemeId;
  }

  SessionStats* session = SessionStats::instance();
  if (_themeLoaded && session && id && session->loadedThemeId == id) return;

  CleanUp();
  ThemeDefinition record = table->GetThemeDataForId(id.value_or(""));
  // The active id is always a value, even when blank, so this case comes from the random pick
  // alone.
  if (!id) {
    // Nothing owned: own the table's first theme.
    profile->MakeThemeUnlocked(record.id);
    if (profile->activeThemeId.empty()) profile->activeThemeId = record.id;
    profile->Save();
  }
  LoadTheme(record);
}

void ThemeController::CleanUp() {
  if (engine::GameObject* old = _themeLoaded.Get()) {
    // Deactivating it ends its time as the current theme now, not at the end of the frame.
    old->SetActive(false);
    engine::Destroy(old);
  }
  _themeLoaded.Reset();
}

void ThemeController::LoadTheme(const ThemeDefinition& themeData) {
  engine::Template prefab = ResourceLoader::LoadTemplate(themeData.template_);
  engine::GameObject* theme = prefab ? prefab.Instantiate(&transform(), false) : nullptr;
  // The old theme is gone by now and the session keeps its id, but the empty _themeLoaded makes
  // the next Reload try again.
  if (!theme) {
    engine::Log::Error("Failed to load the theme template " + themeData.template_);
    return;
  }
  _themeLoaded.Reset(theme);
  if (SessionStats* session = SessionStats::instance()) session->loadedThemeId = themeData.id;
}
