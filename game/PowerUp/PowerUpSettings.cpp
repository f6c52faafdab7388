/*
 * Turns the power-up tuning data into a settings struct that begins with the defaults built into
 * its members. LoadAsset checks for the file and reads its text, FromJsonText parses it, and
 * FromJson overwrites members one group at a time. A failure at any of these steps ends in plain
 * defaults, so callers get a usable struct and have no error to handle.
 */
#include "PowerUp/PowerUpSettings.h"

#include <filesystem>
#include <optional>

#include "Tools/ResourceLoader.h"
#include "engine/core/Log.h"
#include "engine/json/DataReader.h"

using engine::json::DataReader;

PowerUpSettings PowerUpSettings::FromJson(const engine::Json& json, std::string_view source) {
  PowerUpSettings s;
  // Checked before the reader is built, since the groups below are looked up as members of an
  // object.
  if (!json.is_object()) {
    engine::Log::Error(std::string(source) + ": the power-up data is not a JSON object; using all defaults");
    return s;
  }
  DataReader file(json, std::string(source));
  // Each group is optional: without it the block is skipped and its defaults stay. The last
  // argument of Number is the lowest value accepted.
  if (std::optional<DataReader> r = file.Object("pickup")) {
    r->Number("life", s.pickup.life, 0.0);
    r->Number("blinkingTime", s.pickup.blinkingTime, 0.0);
    r->Number("volume", s.pickup.volume, 0.0);
  }
  if (std::optional<DataReader> r = file.Object("gems")) r->Number("duration", s.gems.duration, 0.0);
  if (std::optional<DataReader> r = file.Object("brother")) r->Number("duration", s.brother.duration, 0.0);
  if (std::optional<DataReader> r = file.Object("fist")) {
    r->Number("duration", s.fist.duration, 0.0);
    // A pair every frame would flood the field.
    r->Number("interval", s.fist.interval, 0.05);
    r->Number("speed", s.fist.speed, 0.0);
    r->Number("distanceThreshold", s.fist.distanceThreshold, 0.0);
  }
  if (std::optional<DataReader> r = file.Object("timeSlow")) {
    r->Number("duration", s.timeSlow.duration, 0.0);
    r->Number("minInterval", s.timeSlow.minInterval, 0.0);
    r->Number("maxInterval", s.timeSlow.maxInterval, 0.0);
    r->Number("delay", s.timeSlow.delay, 0.0);
  }
  if (std::optional<DataReader> r = file.Object("shield")) {
    r->Number("duration", s.shield.duration, 0.0);
    r->Number("blinkingTime", s.shield.blinkingTime, 0.0);
    // The spin divides by it.
    r->Number("rotateDuration", s.shield.rotateDuration, 0.05);
  }
  return s;
}

PowerUpSettings PowerUpSettings::FromJsonText(std::string_view text, std::string_view source) {
  std::optional<engine::Json> json = engine::json::ParseDataText(text, source, "using all defaults");
  // FromJson runs only on parsed data; text that fails to parse gives a default struct.
  return json ? FromJson(*json, source) : PowerUpSettings();
}

PowerUpSettings PowerUpSettings::LoadAsset() {
  const std::string path = ResourceLoader::AssetPath(kAssetFile);
  std::error_code ec;
  // The error_code overload reports trouble by returning false instead of throwing, so an
  // unreadable path also takes the defaults branch.
  if (!std::filesystem::is_regular_file(path, ec)) {
    engine::Log::Warning("Power-up file " + path + " not found; using the default power-up values");
    return PowerUpSettings();
  }
  std::optional<std::string> text = ResourceLoader::LoadText(kAssetFile);
  if (!text) return PowerUpSettings();
  return FromJsonText(*text, path);
}
