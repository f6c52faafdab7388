#include "Theme/ThemeLibrary.h"

#include <string>

#include "Database/ThemeDatabase.h"
#include "Theme/ThemeTemplates.h"
#include "Tools/ResourceLoader.h"
#include "engine/core/Log.h"
#include "engine/json/BoundedParse.h"

std::vector<ThemeLook> ThemeLibrary::ParseLooks(std::string_view text, std::string_view source) {
  std::vector<ThemeLook> looks;
  engine::Json json;
  try {
    json = engine::json::ParseBounded(text);
  } catch (const engine::JsonException& e) {
    engine::Log::Error(std::string(source) + " is not valid JSON (" + e.what() + "); the default looks are used");
    return looks;
  }
  ThemeLook::Body body;
  if (json.is_object() && json.contains("enemyBody")) body = ThemeLook::BodyFromJson(json["enemyBody"], source);
  if (!json.is_object() || !json.contains("themes") || !json["themes"].is_object()) {
    engine::Log::Error(std::string(source) + " has no \"themes\" object; the default looks are used");
    return looks;
  }
  for (const auto& [name, member] : json["themes"].items())
    looks.push_back(ThemeLook::FromJson(member, name, source, body));
  return looks;
}

int ThemeLibrary::RegisterAll(std::string_view relativePath) {
  std::vector<ThemeLook> looks;
  if (auto text = ResourceLoader::LoadText(relativePath)) looks = ParseLooks(*text, relativePath);
  int registered = 0;
  // The looks share one body, so the first speaks for all; default looks then move like those from
  // the file.
  ThemeLook::Body body = looks.empty() ? ThemeLook::Body{} : looks.front().body;
  for (const ThemeLook& look : looks) {
    ResourceLoader::RegisterTemplate(look.templateName, ThemeTemplates::Theme(look));
    ++registered;
  }
  if (const ThemeDatabase* table = ThemeDatabase::instance()) {
    for (const ThemeDefinition& def : table->GetAllThemes()) {
      // Skips what the first pass registered. Three looks in the file and a table of five themes
      // that includes them make a return value of 5.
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
