#include "Scenes/ThemeLibrary.h"

#include <string>

#include "Database/ThemeDatabase.h"
#include "Scenes/ThemeTemplates.h"
#include "Tools/ResourceLoader.h"
#include "engine/core/Log.h"

int ThemeLibrary::RegisterAll(std::string_view relativePath) {
  std::vector<ThemeLook> looks;
  if (auto text = ResourceLoader::LoadText(relativePath)) looks = ThemeLook::ParseLooks(*text, relativePath);
  int registered = 0;
  ThemeLook::Body body = looks.empty() ? ThemeLook::Body{} : looks.front().body;
  for (const ThemeLook& look : looks) {
    ResourceLoader::RegisterTemplate(look.templateName, ThemeTemplates::Theme(look));
    ++registered;
  }
  if (const ThemeDatabase* table = ThemeDatabase::instance()) {
    for (const ThemeDefinition& def : table->GetAllThemes()) {
      if (def.template_.empty() || ResourceLoader::HasTemplate(def.template_)) continue;
      engine::Log::Warning("No look for the theme template " + def.template_ + "; the default look is used");
      ThemeLook look = ThemeLook::Default(def.template_);
      look.body = body;
      ResourceLoader::RegisterTemplate(def.template_, ThemeTemplates::Theme(look));
      ++registered;
    }
  }
  return registered;
}
