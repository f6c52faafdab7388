#include "Collectable/Gem/GemSettings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "Common/ColorTools.h"
#include "Tools/ResourceLoader.h"
#include "engine/core/Log.h"

namespace {

std::vector<GemInfo> DefaultGems() {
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

void GemSettings::Choose(std::shared_ptr<GemSettings> gemSettings) { s_current = std::move(gemSettings); }

engine::Color GemSettings::GetColorForValue(int value) const {
  for (const GemInfo& info : gems)
    if (info.value == value) return info.color;
  return engine::Color(1, 1, 1, 1);
}

void GemSettings::MakeMaterials() {
  for (GemInfo& info : gems)
    if (!info.material) info.material = engine::Material::Create("Gem" + std::to_string(info.value), info.color);
}

GemSettings GemSettings::FromJson(const engine::Json& json, std::string_view source) {
  const std::string where(source);
  GemSettings settings;
  if (!json.is_object() || !json.contains("gems") || !json["gems"].is_array()) {
    engine::Log::Error(where + ": no \"gems\" list; using the default gem table");
    return settings;
  }
  std::vector<GemInfo> gems;
  size_t index = 0;
  for (const engine::Json& entry : json["gems"]) {
    const std::string at = where + ": gem " + std::to_string(index++);
    if (!entry.is_object() || !entry.contains("value") || !entry["value"].is_number_integer()) {
      engine::Log::Error(at + " has no whole-number \"value\"; left out");
      continue;
    }
    const int64_t value = entry["value"].get<int64_t>();
    if (value < 1 || value > std::numeric_limits<int>::max()) {
      engine::Log::Error(at + " has the value " + std::to_string(value) + ", not 1 or more; left out");
      continue;
    }
    engine::Color color = engine::Color::White();
    if (entry.contains("color")) {
      if (!entry["color"].is_string()) {
        engine::Log::Error(at + " has a \"color\" that is not text; left out");
        continue;
      }
      try {
        color = ColorTools::GetColorFromHex(entry["color"].get<std::string>());
      } catch (const std::invalid_argument&) {
        engine::Log::Error(at + " has the colour \"" + entry["color"].get<std::string>() +
                           "\", not hexadecimal; left out");
        continue;
      }
    }
    gems.emplace_back(static_cast<int>(value), color);
  }
  if (gems.empty()) {
    // Drops need at least one denomination.
    engine::Log::Error(where + ": the gem table is empty; using the default gem table");
    return settings;
  }
  if (!std::is_sorted(gems.begin(), gems.end(), [](const GemInfo& a, const GemInfo& b) { return a.value < b.value; })) {
    // The drop rules walk the table from the largest denomination down.
    engine::Log::Warning(where + ": the gems are not in ascending order of value; sorted");
    std::stable_sort(gems.begin(), gems.end(), [](const GemInfo& a, const GemInfo& b) { return a.value < b.value; });
  }
  settings.gems = std::move(gems);
  settings.MakeMaterials();
  return settings;
}

GemSettings GemSettings::FromJsonText(std::string_view text, std::string_view source) {
  engine::Json json;
  try {
    json = engine::Json::parse(text);
  } catch (const engine::JsonException& e) {
    engine::Log::Error(std::string(source) + ": not valid JSON (" + e.what() + "); using the default gem table");
    return GemSettings();
  }
  return FromJson(json, source);
}

std::shared_ptr<GemSettings> GemSettings::LoadFromFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    engine::Log::Warning("Gem table " + path + " not found; using the default gem table");
    return std::make_shared<GemSettings>();
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) {
    engine::Log::Error("Gem table " + path + " cannot be read; using the default gem table");
    return std::make_shared<GemSettings>();
  }
  return std::make_shared<GemSettings>(FromJsonText(text.str(), path));
}

std::shared_ptr<GemSettings> GemSettings::LoadAsset() { return LoadFromFile(ResourceLoader::AssetPath(kAssetFile)); }
