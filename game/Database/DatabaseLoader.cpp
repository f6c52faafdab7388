#include "Database/DatabaseLoader.h"

#include <limits>
#include <optional>

#include "Database/CharacterDatabase.h"
#include "Database/PetDatabase.h"
#include "Database/ThemeDatabase.h"
#include "Tools/ResourceLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"

using json = engine::Json;

namespace {

/// Reads the fields of one record, logging each field that has the wrong type.
class RecordReader {
 public:
  RecordReader(const json& record, std::string_view source, size_t index, std::string id)
      : record_(record), source_(source), index_(index), id_(std::move(id)) {}

  void String(const char* key, std::string& out) const {
    if (const json* v = Find(key)) {
      if (v->is_string())
        out = v->get<std::string>();
      else
        Bad(key, "a string");
    }
  }
  void Float(const char* key, float& out) const {
    if (const json* v = Find(key)) {
      if (v->is_number())
        out = v->get<float>();
      else
        Bad(key, "a number");
    }
  }
  void Int(const char* key, int& out) const {
    if (const json* v = Find(key)) {
      if (v->is_number_unsigned() && v->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max()))
        out = static_cast<int>(v->get<uint64_t>());
      else if (v->is_number_integer() && !v->is_number_unsigned() &&
               v->get<int64_t>() >= std::numeric_limits<int>::min() &&
               v->get<int64_t>() <= std::numeric_limits<int>::max())
        out = static_cast<int>(v->get<int64_t>());
      else
        Bad(key, "a 32-bit integer");
    }
  }
  void AbilityType(const char* key, PetAbilityType& out) const {
    static constexpr const char* kNames[] = {"ShootingAddition", "Snowstorm", "Fireball",
                                             "BlackHole",        "Stick",     "ArrowShooting"};
    const json* v = Find(key);
    if (!v) return;
    if (v->is_number_integer()) {
      int64_t n = v->get<int64_t>();
      if (n >= 0 && n <= 5) {
        out = static_cast<PetAbilityType>(n);
        return;
      }
    } else if (v->is_string()) {
      const std::string s = v->get<std::string>();
      for (int i = 0; i < 6; ++i)
        if (s == kNames[i]) {
          out = static_cast<PetAbilityType>(i);
          return;
        }
    }
    Bad(key, "an ability kind (0 to 5 or its name)");
  }
  void Warn(const std::string& what) const { engine::Log::Warning(Where() + what); }

 private:
  const json* Find(const char* key) const {
    auto it = record_.find(key);
    return it == record_.end() ? nullptr : &*it;
  }
  std::string Where() const {
    return std::string(source_) + ": record " + std::to_string(index_) + " (id \"" + id_ + "\"): ";
  }
  void Bad(const char* key, const char* expected) const {
    Warn(std::string("field \"") + key + "\" is not " + expected + "; the default is used");
  }

  const json& record_;
  std::string_view source_;
  size_t index_;
  std::string id_;
};

/// The records of a table file: either a top-level array or an object holding the array under
/// `arrayKey` (beside designer comments).
std::optional<json> Records(std::string_view text, std::string_view source, const char* arrayKey) {
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    engine::Log::Error(std::string(source) + " is not valid JSON; the table stays empty");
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

template <typename Definition, typename Fill>
std::vector<Definition> ParseTable(std::string_view text, std::string_view source, const char* arrayKey, Fill fill) {
  std::vector<Definition> out;
  std::optional<json> records = Records(text, source, arrayKey);
  if (!records) return out;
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
    RecordReader reader(r, source, i, d.id);
    fill(reader, d);
    out.push_back(std::move(d));
  }
  return out;
}

std::string FileText(const char* file) {
  std::optional<std::string> text = ResourceLoader::LoadText(file);
  // A missing file was logged by the loader; "[]" gives the empty table without a second line.
  return text ? *text : std::string("[]");
}

}  // namespace

std::vector<CharacterDefinition> DatabaseLoader::ParseCharacters(std::string_view json, std::string_view source) {
  return ParseTable<CharacterDefinition>(json, source, "characters", [](const RecordReader& r, CharacterDefinition& d) {
    r.String("name", d.name);
    r.String("template", d.template_);
    r.String("brotherTemplate", d.brotherTemplate);
    r.String("lightBulletTemplate", d.lightBulletTemplate);
    r.String("darkBulletTemplate", d.darkBulletTemplate);
    r.Float("bulletPadding", d.bulletPadding);
    r.String("lockIcon", d.lockIcon);
    r.String("unlockIcon", d.unlockIcon);
    r.String("unlockStats", d.unlockStats);
    r.Int("unlockValue", d.unlockValue);
  });
}

std::vector<PetDefinition> DatabaseLoader::ParsePets(std::string_view json, std::string_view source) {
  return ParseTable<PetDefinition>(json, source, "pets", [](const RecordReader& r, PetDefinition& d) {
    r.String("name", d.name);
    r.String("template", d.template_);
    r.String("lockIcon", d.lockIcon);
    r.String("unlockIcon", d.unlockIcon);
    r.String("selectedIcon", d.selectedIcon);
    r.String("unlockStats", d.unlockStats);
    r.Int("unlockValue", d.unlockValue);
    r.AbilityType("abilityType", d.abilityType);
    r.Float("abilityStartValue1", d.abilityStartValue1);
    r.Float("abilityStartValue2", d.abilityStartValue2);
    r.Float("abilityEndValue1", d.abilityEndValue1);
    r.Float("abilityEndValue2", d.abilityEndValue2);
    r.Int("ability1maxLevel", d.ability1maxLevel);
    r.Int("ability2maxLevel", d.ability2maxLevel);
    // The value per level divides by the maximum level: below 1 it would divide by zero.
    if (d.ability1maxLevel < 1) {
      r.Warn("ability1maxLevel is below 1; 1 is used");
      d.ability1maxLevel = 1;
    }
    if (d.ability2maxLevel < 1) {
      r.Warn("ability2maxLevel is below 1; 1 is used");
      d.ability2maxLevel = 1;
    }
    r.String("abilityText1", d.abilityText1);
    r.String("abilityText2", d.abilityText2);
    r.String("abilityLabel1", d.abilityLabel1);
    r.String("abilityLabel2", d.abilityLabel2);
    r.String("customEvent1", d.customEvent1);
    r.String("customEvent2", d.customEvent2);
  });
}

std::vector<ThemeDefinition> DatabaseLoader::ParseThemes(std::string_view json, std::string_view source) {
  return ParseTable<ThemeDefinition>(json, source, "themes", [](const RecordReader& r, ThemeDefinition& d) {
    r.String("name", d.name);
    r.String("template", d.template_);
    r.String("lockIcon", d.lockIcon);
    r.String("unlockIcon", d.unlockIcon);
    r.String("unlockStats", d.unlockStats);
    r.Int("unlockValue", d.unlockValue);
  });
}

void DatabaseLoader::LoadDefinitionTables() {
  engine::Engine& engine = engine::Engine::Current();
  if (!CharacterDatabase::instance()) {
    auto defs = ParseCharacters(FileText(kCharactersFile), kCharactersFile);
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
