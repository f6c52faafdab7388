#include "PowerUp/PowerUpSettings.h"

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <utility>

#include "Tools/ResourceLoader.h"
#include "engine/core/Log.h"
#include "engine/json/JsonFields.h"

namespace {

struct Reader {
  std::string_view source;

  /// `section.name` into `field` when present; a wrong kind, NaN or a value below `min` keeps it.
  void Number(const engine::Json& section, const std::string& where, const char* name, float& field, float min) {
    float value = field;
    try {
      if (!engine::json::ReadField(section, name, value)) return;
    } catch (const engine::json::JsonFieldError& e) {
      Bad(where + "." + name + ": " + e.what());
      return;
    }
    if (!std::isfinite(value) || value < min) {
      Bad(where + "." + name + " must be a number of at least " + engine::Json(min).dump());
      return;
    }
    field = value;
  }

  /// The member `name` when it is an object, else nullptr (a non-object is reported).
  const engine::Json* Section(const engine::Json& json, const char* name) {
    auto it = json.find(name);
    if (it == json.end()) return nullptr;
    if (!it->is_object()) {
      Bad(std::string(name) + " is not an object");
      return nullptr;
    }
    return &*it;
  }

  void Bad(const std::string& message) const {
    engine::Log::Error(std::string(source) + ": " + message + "; using the default");
  }
};

}  // namespace

PowerUpSettings PowerUpSettings::FromJson(const engine::Json& json, std::string_view source) {
  PowerUpSettings s;
  if (!json.is_object()) {
    engine::Log::Error(std::string(source) + ": the power-up data is not a JSON object; using all defaults");
    return s;
  }
  Reader r{source};
  if (const engine::Json* p = r.Section(json, "pickup")) {
    r.Number(*p, "pickup", "life", s.pickup.life, 0.0f);
    r.Number(*p, "pickup", "blinkingTime", s.pickup.blinkingTime, 0.0f);
    r.Number(*p, "pickup", "volume", s.pickup.volume, 0.0f);
  }
  if (const engine::Json* p = r.Section(json, "gems")) r.Number(*p, "gems", "duration", s.gems.duration, 0.0f);
  if (const engine::Json* p = r.Section(json, "brother")) r.Number(*p, "brother", "duration", s.brother.duration, 0.0f);
  if (const engine::Json* p = r.Section(json, "fist")) {
    r.Number(*p, "fist", "duration", s.fist.duration, 0.0f);
    // A pair every frame would flood the field.
    r.Number(*p, "fist", "interval", s.fist.interval, 0.05f);
    r.Number(*p, "fist", "speed", s.fist.speed, 0.0f);
    r.Number(*p, "fist", "distanceThreshold", s.fist.distanceThreshold, 0.0f);
  }
  if (const engine::Json* p = r.Section(json, "timeSlow")) {
    r.Number(*p, "timeSlow", "duration", s.timeSlow.duration, 0.0f);
    r.Number(*p, "timeSlow", "minInterval", s.timeSlow.minInterval, 0.0f);
    r.Number(*p, "timeSlow", "maxInterval", s.timeSlow.maxInterval, 0.0f);
    r.Number(*p, "timeSlow", "delay", s.timeSlow.delay, 0.0f);
  }
  if (const engine::Json* p = r.Section(json, "shield")) {
    r.Number(*p, "shield", "duration", s.shield.duration, 0.0f);
    r.Number(*p, "shield", "blinkingTime", s.shield.blinkingTime, 0.0f);
    // The spin divides by it.
    r.Number(*p, "shield", "rotateDuration", s.shield.rotateDuration, 0.05f);
  }
  return s;
}

PowerUpSettings PowerUpSettings::FromJsonText(std::string_view text, std::string_view source) {
  engine::Json json;
  try {
    json = engine::Json::parse(text);
  } catch (const engine::JsonException& e) {
    engine::Log::Error(std::string(source) + ": not valid JSON (" + e.what() + "); using all defaults");
    return PowerUpSettings();
  }
  return FromJson(json, source);
}

PowerUpSettings PowerUpSettings::LoadAsset() {
  const std::string path = ResourceLoader::AssetPath(kAssetFile);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    engine::Log::Warning("Power-up file " + path + " not found; using the default power-up values");
    return PowerUpSettings();
  }
  std::optional<std::string> text = ResourceLoader::LoadText(kAssetFile);
  if (!text) return PowerUpSettings();
  return FromJsonText(*text, path);
}
