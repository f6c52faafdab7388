/*
 * Builds the table of gem denominations, from built-in rows or from designer JSON, and gives each
 * entry a material. Loading runs from LoadAsset through LoadFromFile and FromJsonText to FromJson,
 * and a failure on the way falls back to a default-constructed table. GemSpawner copies the
 * entries of the table made current by Choose and relies on their ascending order.
 */
#include "Collectable/Gem/GemSettings.h"

#include <algorithm>
#include <optional>

#include "Common/ColorTools.h"
#include "Tools/ResourceLoader.h"
#include "engine/core/Log.h"
#include "engine/json/DataReader.h"

namespace {

std::vector<GemInfo> DefaultGems() {
  // The rows must stay in ascending order of value, because the constructor does not sort them.
  const struct {
    int value;
    const char* hex;
  } table[] = {{1, "#FF3434"},  {2, "#F356CF"},   {5, "#FFA541"},   {10, "#FFE151"},
               {50, "#38D341"}, {100, "#0EC4A3"}, {250, "#08B1FF"}, {1000, "#E2E2EA"}};
  std::vector<GemInfo> gems;
  for (const auto& row : table) gems.emplace_back(row.value, ColorTools::GetColorFromHex(row.hex));
  return gems;
}

}  // namespace

GemSettings::GemSettings() : gems(DefaultGems()) { MakeMaterials(); }

// The previous table loses this owner here, so a raw pointer obtained earlier from current() is
// good only while someone else still holds that table.
void GemSettings::Choose(std::shared_ptr<GemSettings> gemSettings) { s_current = std::move(gemSettings); }

engine::Color GemSettings::GetColorForValue(int value) const {
  for (const GemInfo& info : gems)
    if (info.value == value) return info.color;
  return engine::Color(1, 1, 1, 1);
}

void GemSettings::MakeMaterials() {
  // Entries that already have a material keep it, so a repeated call changes nothing for them. The
  // value names the material: 50 gives "Gem50".
  for (GemInfo& info : gems)
    if (!info.material) info.material = engine::Material::Create("Gem" + std::to_string(info.value), info.color);
}

GemSettings GemSettings::FromJson(const engine::Json& json, std::string_view source) {
  engine::json::DataReader file(json, std::string(source));
  // This starts as the full default table, so the early returns below hand back usable defaults.
  GemSettings settings;
  const engine::Json* list = file.Find("gems");
  if (!list || !list->is_array()) {
    engine::Log::Error(file.source() + ": no \"gems\" list; using the default gem table");
    return settings;
  }
  std::vector<GemInfo> gems;
  for (size_t index = 0; index < list->size(); ++index) {
    engine::json::DataReader r = file.Entry((*list)[index], "gems", index);
    // A gem is its value and its colour: without either it is left out rather than guessed.
    int32_t value = 0;
    engine::Color color = engine::Color::White();
    // The colour is parsed only if present: an entry with just a value of 5 keeps the white set
    // above, while a colour that cannot be read drops the entry.
    if (!r.Integer("value", value, 1) || (r.Find("color") && !ColorTools::ReadColor(r, "color", color))) {
      engine::Log::Error(file.source() + ": " + r.path() +
                         " needs a whole value of 1 or more and a valid colour; left out");
      continue;
    }
    gems.emplace_back(static_cast<int>(value), color);
  }
  if (gems.empty()) {
    // Drops need at least one denomination.
    engine::Log::Error(file.source() + ": the gem table is empty; using the default gem table");
    return settings;
  }
  if (!std::is_sorted(gems.begin(), gems.end(), [](const GemInfo& a, const GemInfo& b) { return a.value < b.value; })) {
    // The drop rules walk the table from the largest denomination down.
    engine::Log::Warning(file.source() + ": the gems are not in ascending order of value; sorted");
    // A stable sort keeps entries of equal value in file order, so GetColorForValue still finds
    // the one written first.
    std::stable_sort(gems.begin(), gems.end(), [](const GemInfo& a, const GemInfo& b) { return a.value < b.value; });
  }
  settings.gems = std::move(gems);
  // The new entries carry only a value and a colour, and the materials made by the constructor
  // went with the default rows, so they are made again.
  settings.MakeMaterials();
  return settings;
}

GemSettings GemSettings::FromJsonText(std::string_view text, std::string_view source) {
  std::optional<engine::Json> json = engine::json::ParseDataText(text, source, "using the default gem table");
  return json ? FromJson(*json, source) : GemSettings();
}

std::shared_ptr<GemSettings> GemSettings::LoadFromFile(const std::string& path) {
  std::optional<std::string> text = engine::json::ReadDataFile(path, "Gem table", "using the default gem table");
  // The path also serves as the source name in the messages about the text.
  return std::make_shared<GemSettings>(text ? FromJsonText(*text, path) : GemSettings());
}

std::shared_ptr<GemSettings> GemSettings::LoadAsset() { return LoadFromFile(ResourceLoader::AssetPath(kAssetFile)); }
