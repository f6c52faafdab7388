#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Stats/LevelResult.h"
#include "engine/core/Event.h"

class Gameplay;
class WeaponProfile;
class IncomeProfile;

/// The state of the level being played: its number and result, the player's fire rate and power
/// for the level, the enemy value cap, the rising range of the live-enemy count, kills and quota,
/// the boss's hit points, time and score in the level, the trial pet and the enemy speeds by size.
/// One instance, held by SessionStats; written in place, never saved.
class LevelStats {
 public:
  /// The level's progress from 0 to 1 (by kills, or by damage to the boss).
  static inline engine::Event<float> onProgressChanged;

  LevelStats() { enemySpeeds.assign(4, 0.0f); }

  LevelResult GetLevelResult() const { return _levelResult; }
  void SetLevelResult(LevelResult result) { _levelResult = result; }
  int levelNumber() const { return _levelNumber; }
  bool IsBossLevel() const { return _isBossLevel; }

  int smallEnemiesKilledCount() const { return _smallEnemiesKilledCount; }
  /// Stores and announces the progress.
  void SetSmallEnemiesKilledCount(int value);
  int bossHitPoints() const { return _bossHitPoints; }
  /// Stores and announces the progress.
  void SetBossHitPoints(int value);
  void InitBossHitPoints(int hp);
  void OnBossValueChanged(int64_t value);

  float progress() const;
  /// 0 when no boss hit points were recorded (never NaN).
  float progressBoss() const;
  float progressLeft() const;

  void Init() { ResetPetTrial(); }
  void ResetPetTrial() {
    availableTrialPetId.reset();
    trialPetId.reset();
  }

  void ResetForNewLevel(int levelNumber, const Gameplay* gameplay, const WeaponProfile* weaponProfile,
                        const IncomeProfile* incomeProfile);
  /// Advances the level by one frame of scaled time.
  void Tick();
  void Tick(float dt);

  /// Speed of enemies of size 1 to 4; sizes outside that range give 0 (logged).
  float GetEnemySpeed(int size) const;

  static bool IsBossLevel(const Gameplay* gameplay, int levelNumber);
  static float CalcEnemySpeedForLevel(int levelNumber, int enemySize);
  /// Kill quota of a level in units of the smallest enemy (single precision, as designed).
  static int CalcEnemiesNeededForLevel(int levelNumber);

  // Public state, read by level play and the in-level display.
  float bulletsPerSecond = 0;
  float fireTimer = 0;
  float firePower = 0;
  int maxEnemyValue = 0;
  float minNumberOfEnemies = 0;
  float maxNumberOfEnemies = 0;
  int smallEnemiesNeededCount = 0;
  int bossOriginalHitPoints = 0;
  float timeInLevel = 0;
  int64_t scoreInLevel = 0;
  /// Zeroed with the level and read by nothing: the wallet is the play record's. Kept as part of
  /// the level state's field list.
  int64_t gemBalance = 0;
  std::optional<std::string> availableTrialPetId;
  std::optional<std::string> trialPetId;
  std::vector<float> enemySpeeds;
  const Gameplay* gameplay = nullptr;

 private:
  void AnnounceProgress(float value) const { onProgressChanged.Raise(value); }

  LevelResult _levelResult = LevelResult::Unknown;
  int _levelNumber = 0;
  bool _isBossLevel = false;
  int _smallEnemiesKilledCount = 0;
  int _bossHitPoints = 0;
};
