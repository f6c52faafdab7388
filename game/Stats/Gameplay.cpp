#include "Stats/Gameplay.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "Tools/ResourceLoader.h"
#include "engine/core/Log.h"
#include "engine/json/JsonFields.h"

// The tuning in use, null until Choose is called.
std::shared_ptr<Gameplay> Gameplay::s_current;

// Code that still holds the earlier pointer keeps that object alive and goes on seeing the earlier
// values.
void Gameplay::Choose(std::shared_ptr<Gameplay> gameplay) { s_current = std::move(gameplay); }

/// Reads the designer's members one by one; a bad value is reported and leaves the default.
class GameplayReader {
 public:
  GameplayReader(const engine::Json& json, std::string_view source, Gameplay& out)
      : json_(json), source_(source), out_(out) {}

  void ReadAll() {
    Gameplay& g = out_;
    auto atLeast = [](double min) { return [min](double v) { return v >= min; }; };
    auto any = [](double) { return true; };
    Number("baseBulletsPerSecond", g._baseBulletsPerSecond, atLeast(1), "at least 1");
    Number("maxFireRateLevel", g._maxFireRateLevel, atLeast(0), "0 or more");
    Number("minFireTimer", g._minFireTimer, atLeast(0), "0 or more");
    Number("baseFirePower", g._baseFirePower, any, "");
    Number("additionalFirePowerPerLevel", g._additionalFirePowerPerLevel, any, "");
    Number("bulletSpeed", g._bulletSpeed, any, "");
    Flag("gemsEnabled", g._gemsEnabled);
    Number("baseGemSpeed", g._baseGemSpeed, any, "");
    Number("additionalGemSpeedPerLevel", g._additionalGemSpeedPerLevel, any, "");
    Number("defaultGemMultiplier", g._defaultGemMultiplier, any, "");
    Number("defaultGemMultiplierTimer", g._defaultGemMultiplierTimer, any, "");
    Number("gemMoveSpeed", g._gemMoveSpeed, any, "");
    Number("gemSurvivalTime", g._gemSurvivalTime, atLeast(0), "0 or more");
    Number("gemFlashTime", g._gemFlashTime, atLeast(0), "0 or more");
    Number("maxOfflinePayoutMinutes", g._maxOfflinePayoutMinutes, atLeast(0), "0 or more");
    Number("baseGemsPerHour", g._baseGemsPerHour, atLeast(0), "0 or more");
    Number("timeFrozenSpeedMultipler", g._timeFrozenSpeedMultipler, atLeast(0), "0 or more");
    Number("petMaxLevelFirePowerMultiplier", g._petMaxLevelFirePowerMultiplier, any, "");
    Flag("bossesEnabled", g._bossesEnabled);
    Number("minSpawnEnemyTime", g._minSpawnEnemyTime, atLeast(0), "0 or more");
    Number("maxSpawnEnemyTime", g._maxSpawnEnemyTime, atLeast(0), "0 or more");
    Number("maxEnemyValueScale", g._maxEnemyValueScale, any, "");
    Number("minNumberOfEnemiesOnStart", g._minNumberOfEnemiesOnStart, atLeast(0), "0 or more");
    Number("maxNumberOfEnemiesOnStart", g._maxNumberOfEnemiesOnStart, atLeast(0), "0 or more");
    Number("minNumberRise", g._minNumberRise, any, "");
    Number("maxNumberRise", g._maxNumberRise, any, "");
    Number("maxValueOfMinNumber", g._maxValueOfMinNumber, atLeast(0), "0 or more");
    Number("maxValueOfMaxNumber", g._maxValueOfMaxNumber, atLeast(0), "0 or more");
    Number("enemyPauseTimeOnPlayerDied", g._enemyPauseTimeOnPlayerDied, atLeast(0), "0 or more");
    // The colour ramp divides by it.
    Number("topColorValue", g._topColorValue, atLeast(1), "at least 1");
    Array("enemySpeeds", g._enemySpeeds, 0, any, "");
    // Indexed by enemy size 1 to 4.
    Array("enemyCanvasPositionY", g._enemyCanvasPositionY, 4, any, "");
    Number("startPrice", g._startPrice, atLeast(0), "0 or more");
    Number("priceStartMultiplier", g._priceStartMultiplier, atLeast(0), "0 or more");
    Number("priceEndMultiplier", g._priceEndMultiplier, atLeast(0), "0 or more");
    // A negative decline would make the multiplier grow without end.
    Number("priceMultiplierDecline", g._priceMultiplierDecline, atLeast(0), "0 or more");
    // Enemy sizes run from 1 to 4; every bag entry needs a count of at least one.
    Array(
        "enemySizeValues", g._enemySizeValues, 1, [](double v) { return v >= 1 && v <= 4; }, "sizes from 1 to 4");
    Array("enemySizeCounts", g._enemySizeCounts, 0, atLeast(1), "counts of at least 1");
    Array("enemyValueMultipliers", g._enemyValueMultipliers, 1, any, "");
    Array("enemyValueMultiplierCounts", g._enemyValueMultiplierCounts, 0, atLeast(1), "counts of at least 1");

    const Gameplay defaults;
    OrderedPair("minSpawnEnemyTime", g._minSpawnEnemyTime, "maxSpawnEnemyTime", g._maxSpawnEnemyTime,
                defaults._minSpawnEnemyTime, defaults._maxSpawnEnemyTime);
    OrderedPair("minNumberOfEnemiesOnStart", g._minNumberOfEnemiesOnStart, "maxNumberOfEnemiesOnStart",
                g._maxNumberOfEnemiesOnStart, defaults._minNumberOfEnemiesOnStart, defaults._maxNumberOfEnemiesOnStart);
    // The second array of a pair is read over the length of the first: a shorter one would be
    // read past its end. Defaulting only one of the two could still leave them mismatched.
    ArrayPair("enemySizeValues", g._enemySizeValues, "enemySizeCounts", g._enemySizeCounts, defaults._enemySizeValues,
              defaults._enemySizeCounts);
    ArrayPair("enemyValueMultipliers", g._enemyValueMultipliers, "enemyValueMultiplierCounts",
              g._enemyValueMultiplierCounts, defaults._enemyValueMultipliers, defaults._enemyValueMultiplierCounts);

    for (auto it = json_.begin(); it != json_.end(); ++it) {
      if (!known_.count(it.key())) {
        engine::Log::Warning(std::string(source_) + ": unknown tuning value \"" + it.key() + "\" is ignored");
      }
    }
  }

 private:
  void Bad(const std::string& message) {
    engine::Log::Error(std::string(source_) + ": " + message + "; using the default");
  }

  template <typename T>
  void Number(const char* name, T& field, const std::function<bool(double)>& valid, const char* rule) {
    known_.insert(name);
    T value = field;
    try {
      if (!engine::json::ReadField(json_, name, value)) return;
    } catch (const engine::json::JsonFieldError& e) {
      Bad(e.what());
      return;
    }
    if (!valid(static_cast<double>(value))) {
      Bad(std::string("\"") + name + "\" must be " + rule);
      return;
    }
    field = value;
  }

  void Flag(const char* name, bool& field) {
    known_.insert(name);
    bool value = field;
    try {
      if (engine::json::ReadField(json_, name, value)) field = value;
    } catch (const engine::json::JsonFieldError& e) {
      Bad(e.what());
    }
  }

  template <typename T>
  void Array(const char* name, std::vector<T>& field, size_t minSize, const std::function<bool(double)>& valid,
             const char* rule) {
    known_.insert(name);
    std::vector<T> value;
    try {
      if (!engine::json::ReadField(json_, name, value)) return;
    } catch (const engine::json::JsonFieldError& e) {
      Bad(e.what());
      return;
    }
    if (value.size() < minSize) {
      Bad(std::string("\"") + name + "\" needs at least " + std::to_string(minSize) + " entries");
      return;
    }
    for (const T& v : value) {
      if (!valid(static_cast<double>(v))) {
        Bad(std::string("\"") + name + "\" must hold " + rule);
        return;
      }
    }
    field = std::move(value);
  }

  template <typename T>
  void OrderedPair(const char* minName, T& min, const char* maxName, T& max, T minDefault, T maxDefault) {
    if (min <= max) return;
    Bad(std::string("\"") + minName + "\" is larger than \"" + maxName + "\"");
    min = minDefault;
    max = maxDefault;
  }

  template <typename A, typename B>
  void ArrayPair(const char* firstName, std::vector<A>& first, const char* secondName, std::vector<B>& second,
                 const std::vector<A>& firstDefault, const std::vector<B>& secondDefault) {
    if (second.size() >= first.size()) return;
    Bad(std::string("\"") + secondName + "\" has fewer entries than \"" + firstName + "\"");
    first = firstDefault;
    second = secondDefault;
  }

  const engine::Json& json_;
  std::string_view source_;
  Gameplay& out_;
  std::set<std::string> known_;
};

Gameplay Gameplay::FromJson(const engine::Json& json, std::string_view source) {
  Gameplay gameplay;
  if (!json.is_object()) {
    engine::Log::Error(std::string(source) + ": the tuning data is not a JSON object; using all defaults");
    return gameplay;
  }
  // The reader lives for this statement only and writes straight into the local object.
  GameplayReader(json, source, gameplay).ReadAll();
  return gameplay;
}

Gameplay Gameplay::FromJsonText(std::string_view text, std::string_view source) {
  engine::Json json;
  try {
    json = engine::Json::parse(text);
  } catch (const engine::JsonException& e) {
    engine::Log::Error(std::string(source) + ": not valid JSON (" + e.what() + "); using all defaults");
    return Gameplay();
  }
  return FromJson(json, source);
}

std::shared_ptr<Gameplay> Gameplay::LoadFromFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    engine::Log::Warning("Tuning file " + path + " not found; using the default tuning values");
    return std::make_shared<Gameplay>();
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) {
    engine::Log::Error("Tuning file " + path + " cannot be read; using the default tuning values");
    return std::make_shared<Gameplay>();
  }
  return std::make_shared<Gameplay>(FromJsonText(text.str(), path));
}

std::shared_ptr<Gameplay> Gameplay::LoadAsset() { return LoadFromFile(ResourceLoader::AssetPath(kAssetFile)); }
