#include "Database/DatabaseLoader.h"

#include <optional>
#include <set>
#include <utility>

#include "Database/CharacterDatabase.h"
#include "Database/PetDatabase.h"
#include "Database/ThemeDatabase.h"
#include "Database/UnlockStatisticNames.h"
#include "Tools/ResourceLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/json/BoundedParse.h"
#include "engine/json/DataReader.h"

using json = engine::Json;

namespace {

/// The records of a table file: either a top-level array or an object holding the array under
/// `arrayKey` (beside designer comments).
std::optional<json> Records(std::string_view text, std::string_view source, const char* arrayKey) {
  std::string why;
  json doc = engine::json::ParseBoundedOrDiscarded(text, &why);
  if (doc.is_discarded()) {
    engine::Log::Error(std::string(source) + " is " + why + "; the table stays empty");
    return std::nullopt;
  }
  if (doc.is_object()) {
    auto it = doc.find(arrayKey);
    if (it == doc.end() || !it->is_array()) {
      engine::Log::Error(std::string(source) + " has no \"" + arrayKey + "\" array; the table stays empty");
      return std::nullopt;
    }
    return *it;
  }
  if (!doc.is_array()) {
    engine::Log::Error(std::string(source) + " holds neither an array nor an object; the table stays empty");
    return std::nullopt;
  }
  return doc;
}

using engine::json::DataReader;

template <typename Definition, typename Fill>
std::vector<Definition> ParseTable(std::string_view text, std::string_view source, const char* arrayKey, Fill fill) {
  std::vector<Definition> out;
  std::optional<json> records = Records(text, source, arrayKey);
  if (!records) return out;
  std::set<std::string> ids;
  for (size_t i = 0; i < records->size(); ++i) {
    const json& r = (*records)[i];
    auto id = r.is_object() ? r.find("id") : r.end();
    if (!r.is_object() || id == r.end() || !id->is_string()) {
      engine::Log::Warning(std::string(source) + ": record " + std::to_string(i) +
                           " has no string \"id\" and is skipped");
      continue;
    }
    Definition d;
    d.id = id->get<std::string>();
    DataReader reader(r, std::string(source), std::string(arrayKey) + "[" + std::to_string(i) + "]");
    // The members every table shares; `fill` reads the table's own.
    reader.Text("name", d.name);
    reader.Text("template", d.template_);
    reader.Text("lockIcon", d.lockIcon);
    reader.Text("unlockIcon", d.unlockIcon);
    reader.Text("unlockStats", d.unlockStats);
    reader.Integer("unlockValue", d.unlockValue);
    fill(reader, d);
    // A lookup finds only the first of two records with one id; the second is dead data.
    if (!ids.insert(d.id).second) {
      engine::Log::Warning(std::string(source) + ": " + reader.path() + " repeats the id \"" + d.id +
                           "\"; lookups find only the first");
    }
    if (!d.unlockStats.empty() && !UnlockStatisticNames::Contains(d.unlockStats)) {
      engine::Log::Warning(std::string(source) + ": " + reader.path() + " (id \"" + d.id +
                           "\") names the unlock statistic \"" + d.unlockStats +
                           "\", which does not exist; it never unlocks by play");
    }
    out.push_back(std::move(d));
  }
  return out;
}

// The position of the chosen name is cast back to the enum, so the list must follow the numbers of
// PetAbilityType: "Fireball" stands at position 2 and Fireball is 2. When Choice fails, the old
// value stays.
void AbilityType(DataReader& r, const char* name, PetAbilityType& out) {
  int kind = static_cast<int>(out);
  if (r.Choice(name, kind, {"ShootingAddition", "Snowstorm", "Fireball", "BlackHole", "Stick", "ArrowShooting"})) {
    out = static_cast<PetAbilityType>(kind);
  }
}

// The same fallback serves all three parsers, because Records accepts a bare array whatever key it
// was given.
std::string FileText(const char* file) {
  std::optional<std::string> text = ResourceLoader::LoadText(file);
  // A missing file was logged by the loader; "[]" gives the empty table without a second line.
  return text ? *text : std::string("[]");
}

}  // namespace

std::vector<CharacterDefinition> DatabaseLoader::ParseCharacters(std::string_view json, std::string_view source) {
  return ParseTable<CharacterDefinition>(json, source, "characters", [](DataReader& r, CharacterDefinition& d) {
    r.Text("brotherTemplate", d.brotherTemplate);
    r.Text("lightBulletTemplate", d.lightBulletTemplate);
    r.Text("darkBulletTemplate", d.darkBulletTemplate);
    r.Number("bulletPadding", d.bulletPadding);
  });
}

std::vector<PetDefinition> DatabaseLoader::ParsePets(std::string_view json, std::string_view source) {
  return ParseTable<PetDefinition>(json, source, "pets", [](DataReader& r, PetDefinition& d) {
    r.Text("selectedIcon", d.selectedIcon);
    AbilityType(r, "abilityType", d.abilityType);
    r.Number("abilityStartValue1", d.abilityStartValue1);
    r.Number("abilityStartValue2", d.abilityStartValue2);
    r.Number("abilityEndValue1", d.abilityEndValue1);
    r.Number("abilityEndValue2", d.abilityEndValue2);
    r.Integer("ability1maxLevel", d.ability1maxLevel);
    r.Integer("ability2maxLevel", d.ability2maxLevel);
    // The value per level divides by the maximum level: below 1 it would divide by zero.
    for (auto [name, level] :
         {std::pair{"ability1maxLevel", &d.ability1maxLevel}, {"ability2maxLevel", &d.ability2maxLevel}}) {
      // With a start value of 2, an end value of 10 and a maximum level of 0, the level becomes 1
      // and abilityDelta1 gives 8.
      if (*level >= 1) continue;
      engine::Log::Warning(std::string(r.source()) + ": " + r.Where(name) + " is below 1; 1 is used");
      *level = 1;
    }
    r.Text("abilityText1", d.abilityText1);
    r.Text("abilityText2", d.abilityText2);
    r.Text("abilityLabel1", d.abilityLabel1);
    r.Text("abilityLabel2", d.abilityLabel2);
    r.Text("customEvent1", d.customEvent1);
    r.Text("customEvent2", d.customEvent2);
  });
}

// The callback is empty because a theme has only the members that ParseTable reads itself; a
// further theme field would be read here.
std::vector<ThemeDefinition> DatabaseLoader::ParseThemes(std::string_view json, std::string_view source) {
  return ParseTable<ThemeDefinition>(json, source, "themes", [](DataReader&, ThemeDefinition&) {});
}

// Each table is tested before its file is read, so a repeated call does no file work for tables
// that exist.
void DatabaseLoader::LoadDefinitionTables() {
  engine::Engine& engine = engine::Engine::Current();
  if (!CharacterDatabase::instance()) {
    auto defs = ParseCharacters(FileText(kCharactersFile), kCharactersFile);
    // The records go in through the constructor, so they are in place when Awake tests for an
    // empty table; PetDatabase also sorts them there.
    engine.CreateObject("CharacterDatabase")->AddComponent<CharacterDatabase>(std::move(defs));
  }
  if (!PetDatabase::instance()) {
    auto defs = ParsePets(FileText(kPetsFile), kPetsFile);
    engine.CreateObject("PetDatabase")->AddComponent<PetDatabase>(std::move(defs));
  }
  if (!ThemeDatabase::instance()) {
    auto defs = ParseThemes(FileText(kThemesFile), kThemesFile);
    engine.CreateObject("ThemeDatabase")->AddComponent<ThemeDatabase>(std::move(defs));
  }
}
