#include "Database/Gameplay.h"

#include <cmath>
#include <optional>

#include "Tools/ResourceLoader.h"
#include "engine/core/Log.h"
#include "engine/json/DataReader.h"

std::shared_ptr<Gameplay> Gameplay::s_current;

void Gameplay::Choose(std::shared_ptr<Gameplay> gameplay) { s_current = std::move(gameplay); }

namespace {

// Sane upper bounds for designer numbers that size work or memory: a shot's bullets, the fire
// rate levels and the copies a shuffle bag makes of each entry.
constexpr int kMaxBulletsPerSecond = 1000;
constexpr int kMaxFireRateLevel = 10000;
constexpr int kMaxBagCount = 1000;

}  // namespace

/// Reads the designer's members one by one; a bad value is reported and leaves the default.
class GameplayReader {
 public:
  GameplayReader(const engine::Json& json, std::string_view source, Gameplay& out)
      : r_(json, std::string(source)), out_(out) {}

  void ReadAll() {
    Gameplay& g = out_;
    constexpr double kNoMax = engine::json::DataReader::kNoMax;
    r_.Integer("baseBulletsPerSecond", g._baseBulletsPerSecond, 1, kMaxBulletsPerSecond);
    r_.Integer("maxFireRateLevel", g._maxFireRateLevel, 0, kMaxFireRateLevel);
    r_.Number("minFireTimer", g._minFireTimer, 0);
    r_.Number("baseFirePower", g._baseFirePower);
    r_.Number("additionalFirePowerPerLevel", g._additionalFirePowerPerLevel);
    r_.Number("bulletSpeed", g._bulletSpeed);
    r_.Flag("gemsEnabled", g._gemsEnabled);
    r_.Number("baseGemSpeed", g._baseGemSpeed);
    r_.Number("additionalGemSpeedPerLevel", g._additionalGemSpeedPerLevel);
    r_.Number("defaultGemMultiplier", g._defaultGemMultiplier);
    r_.Number("defaultGemMultiplierTimer", g._defaultGemMultiplierTimer);
    r_.Number("gemMoveSpeed", g._gemMoveSpeed);
    r_.Number("gemSurvivalTime", g._gemSurvivalTime, 0);
    r_.Number("gemFlashTime", g._gemFlashTime, 0);
    r_.Number("maxOfflinePayoutMinutes", g._maxOfflinePayoutMinutes, 0);
    r_.Number("baseGemsPerHour", g._baseGemsPerHour, 0);
    r_.Number("timeFrozenSpeedMultipler", g._timeFrozenSpeedMultipler, 0);
    r_.Number("petMaxLevelFirePowerMultiplier", g._petMaxLevelFirePowerMultiplier);
    r_.Flag("bossesEnabled", g._bossesEnabled);
    r_.Number("minSpawnEnemyTime", g._minSpawnEnemyTime, 0);
    r_.Number("maxSpawnEnemyTime", g._maxSpawnEnemyTime, 0);
    r_.Number("maxEnemyValueScale", g._maxEnemyValueScale);
    r_.Number("minNumberOfEnemiesOnStart", g._minNumberOfEnemiesOnStart, 0);
    r_.Number("maxNumberOfEnemiesOnStart", g._maxNumberOfEnemiesOnStart, 0);
    r_.Number("minNumberRise", g._minNumberRise);
    r_.Number("maxNumberRise", g._maxNumberRise);
    r_.Integer("maxValueOfMinNumber", g._maxValueOfMinNumber, 0);
    r_.Integer("maxValueOfMaxNumber", g._maxValueOfMaxNumber, 0);
    r_.Number("enemyPauseTimeOnPlayerDied", g._enemyPauseTimeOnPlayerDied, 0);
    // The colour ramp divides by it.
    r_.Integer("topColorValue", g._topColorValue, 1);
    r_.Numbers("enemySpeeds", g._enemySpeeds);
    // Indexed by enemy size 1 to 4.
    r_.Numbers("enemyCanvasPositionY", g._enemyCanvasPositionY, 4);
    r_.Number("startPrice", g._startPrice, 0);
    r_.Number("priceStartMultiplier", g._priceStartMultiplier, 0);
    r_.Number("priceEndMultiplier", g._priceEndMultiplier, 0);
    // A negative decline would make the multiplier grow without end.
    r_.Number("priceMultiplierDecline", g._priceMultiplierDecline, 0, kNoMax);
    // Enemy sizes run from 1 to 4; every bag entry needs a count of at least one.
    r_.Integers("enemySizeValues", g._enemySizeValues, 1, 1, 4);
    r_.Integers("enemySizeCounts", g._enemySizeCounts, 0, 1, kMaxBagCount);
    r_.Numbers("enemyValueMultipliers", g._enemyValueMultipliers, 1);
    r_.Integers("enemyValueMultiplierCounts", g._enemyValueMultiplierCounts, 0, 1, kMaxBagCount);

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

    r_.WarnUnknownMembers("tuning value");
  }

 private:
  template <typename T>
  void OrderedPair(const char* minName, T& min, const char* maxName, T& max, T minDefault, T maxDefault) {
    if (min <= max) return;
    r_.Fail(minName, std::string("is larger than ") + maxName);
    min = minDefault;
    max = maxDefault;
  }

  template <typename A, typename B>
  void ArrayPair(const char* firstName, std::vector<A>& first, const char* secondName, std::vector<B>& second,
                 const std::vector<A>& firstDefault, const std::vector<B>& secondDefault) {
    if (second.size() >= first.size()) return;
    r_.Fail(secondName, std::string("has fewer entries than ") + firstName);
    first = firstDefault;
    second = secondDefault;
  }

  engine::json::DataReader r_;
  Gameplay& out_;
};

Gameplay Gameplay::FromJson(const engine::Json& json, std::string_view source) {
  Gameplay gameplay;
  if (!json.is_object()) {
    engine::Log::Error(std::string(source) + ": the tuning data is not a JSON object; using all defaults");
    return gameplay;
  }
  GameplayReader(json, source, gameplay).ReadAll();
  return gameplay;
}

Gameplay Gameplay::FromJsonText(std::string_view text, std::string_view source) {
  std::optional<engine::Json> json = engine::json::ParseDataText(text, source, "using all defaults");
  return json ? FromJson(*json, source) : Gameplay();
}

std::shared_ptr<Gameplay> Gameplay::LoadFromFile(const std::string& path) {
  std::optional<std::string> text = engine::json::ReadDataFile(path, "Tuning file", "using the default tuning values");
  return std::make_shared<Gameplay>(text ? FromJsonText(*text, path) : Gameplay());
}

std::shared_ptr<Gameplay> Gameplay::LoadAsset() { return LoadFromFile(ResourceLoader::AssetPath(kAssetFile)); }
