#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

/// The designer's tuning asset: every number the game's balance is set with. One asset is made
/// current at scene start (Choose); readers reach it through current() and only read it. The
/// shipped values live in assets/gameplay.json; a new asset holds the defaults below.
class Gameplay {
 public:
  static constexpr int MinBulletCount = 3;
  /// The tuning file under the asset folder.
  static constexpr const char* kAssetFile = "gameplay.json";

  /// The asset made current by Choose; nullptr before.
  static Gameplay* current() { return s_current.get(); }
  static void Choose(std::shared_ptr<Gameplay> gameplay);

  /// Reads the tuning file under the asset folder (ResourceLoader). A missing file gives the
  /// defaults with a warning; see FromJsonText for everything else.
  static std::shared_ptr<Gameplay> LoadAsset();
  static std::shared_ptr<Gameplay> LoadFromFile(const std::string& path);
  /// The asset described by a designer text. A missing member keeps its default; a malformed text
  /// gives all defaults, a malformed value the default of its field (of both arrays, for a broken
  /// pair), each with an error line naming `source`. Never throws.
  static Gameplay FromJsonText(std::string_view text, std::string_view source);
  static Gameplay FromJson(const engine::Json& json, std::string_view source);

  int baseBulletsPerSecond() const { return _baseBulletsPerSecond; }
  int maxFireRateLevel() const { return _maxFireRateLevel; }
  float minFireTimer() const { return _minFireTimer; }
  float baseFirePower() const { return _baseFirePower; }
  float additionalFirePowerPerLevel() const { return _additionalFirePowerPerLevel; }
  float bulletSpeed() const { return _bulletSpeed; }
  bool gemsEnabled() const { return _gemsEnabled; }
  float baseGemSpeed() const { return _baseGemSpeed; }
  float additionalGemSpeedPerLevel() const { return _additionalGemSpeedPerLevel; }
  float defaultGemMultiplier() const { return _defaultGemMultiplier; }
  float defaultGemMultiplierTimer() const { return _defaultGemMultiplierTimer; }
  float gemMoveSpeed() const { return _gemMoveSpeed; }
  float gemSurvivalTime() const { return _gemSurvivalTime; }
  float gemFlashTime() const { return _gemFlashTime; }
  float maxOfflinePayoutMinutes() const { return _maxOfflinePayoutMinutes; }
  float baseGemsPerHour() const { return _baseGemsPerHour; }
  float timeFrozenSpeedMultipler() const { return _timeFrozenSpeedMultipler; }
  void timeFrozenSpeedMultipler(float value) { _timeFrozenSpeedMultipler = value; }
  float petMaxLevelFirePowerMultiplier() const { return _petMaxLevelFirePowerMultiplier; }
  bool bossesEnabled() const { return _bossesEnabled; }
  float minSpawnEnemyTime() const { return _minSpawnEnemyTime; }
  float maxSpawnEnemyTime() const { return _maxSpawnEnemyTime; }
  float maxEnemyValueScale() const { return _maxEnemyValueScale; }
  float minNumberOfEnemiesOnStart() const { return _minNumberOfEnemiesOnStart; }
  float maxNumberOfEnemiesOnStart() const { return _maxNumberOfEnemiesOnStart; }
  float minNumberRise() const { return _minNumberRise; }
  float maxNumberRise() const { return _maxNumberRise; }
  float maxValueOfMinNumber() const { return static_cast<float>(_maxValueOfMinNumber); }
  float maxValueOfMaxNumber() const { return static_cast<float>(_maxValueOfMaxNumber); }
  float enemyPauseTimeOnPlayerDied() const { return _enemyPauseTimeOnPlayerDied; }
  int topColorValue() const { return _topColorValue; }
  const std::vector<float>& enemySpeeds() const { return _enemySpeeds; }
  const std::vector<float>& enemyCanvasPositionY() const { return _enemyCanvasPositionY; }
  double startPrice() const { return _startPrice; }
  double priceStartMultiplier() const { return _priceStartMultiplier; }
  double priceEndMultiplier() const { return _priceEndMultiplier; }
  double priceMultiplierDecline() const { return _priceMultiplierDecline; }
  const std::vector<int>& enemySizeValues() const { return _enemySizeValues; }
  const std::vector<int>& enemySizeCounts() const { return _enemySizeCounts; }
  const std::vector<float>& enemyValueMultipliers() const { return _enemyValueMultipliers; }
  const std::vector<int>& enemyValueMultiplierCounts() const { return _enemyValueMultiplierCounts; }

 private:
  friend class GameplayReader;

  int _baseBulletsPerSecond = 3;
  int _maxFireRateLevel = 197;
  float _minFireTimer = 0.05f;
  float _baseFirePower = 1.0f;
  float _additionalFirePowerPerLevel = 0.1f;
  float _bulletSpeed = 10.0f;
  bool _gemsEnabled = true;
  float _baseGemSpeed = 1.0f;
  float _additionalGemSpeedPerLevel = 0.1f;
  float _defaultGemMultiplier = 1.0f;
  float _defaultGemMultiplierTimer = 12.0f;
  float _gemMoveSpeed = -5.0f;
  float _gemSurvivalTime = 4.0f;
  float _gemFlashTime = 3.0f;
  float _maxOfflinePayoutMinutes = 180.0f;
  float _baseGemsPerHour = 175.0f;
  float _timeFrozenSpeedMultipler = 0.5f;
  float _petMaxLevelFirePowerMultiplier = 2.0f;
  bool _bossesEnabled = true;
  float _minSpawnEnemyTime = 2.5f;
  float _maxSpawnEnemyTime = 5.0f;
  float _maxEnemyValueScale = 2.5f;
  float _minNumberOfEnemiesOnStart = 1.0f;
  float _maxNumberOfEnemiesOnStart = 2.0f;
  float _minNumberRise = 0.04f;
  float _maxNumberRise = 0.08f;
  int _maxValueOfMinNumber = 4;
  int _maxValueOfMaxNumber = 8;
  float _enemyPauseTimeOnPlayerDied = 2.0f;
  int _topColorValue = 1000;
  std::vector<float> _enemySpeeds{9, 7, 5, 3};
  std::vector<float> _enemyCanvasPositionY{0.6f, 0.5f, 0.44f, 0.4f};
  double _startPrice = 5;
  double _priceStartMultiplier = 1.2;
  double _priceEndMultiplier = 1.08;
  double _priceMultiplierDecline = 0.01;
  std::vector<int> _enemySizeValues{1, 2, 3, 4};
  std::vector<int> _enemySizeCounts{2, 4, 4, 2};
  std::vector<float> _enemyValueMultipliers{0.02f, 0.05f, 0.08f, 0.11f};
  std::vector<int> _enemyValueMultiplierCounts{10, 4, 2, 1};

  static std::shared_ptr<Gameplay> s_current;
};
