#include "Stats/LevelStats.h"

#include <algorithm>
#include <string>

#include "Common/SaturatingCast.h"
#include "Database/Gameplay.h"
#include "UserData/IncomeProfile.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {
// A ratio for the progress bar; a zero divisor (nothing recorded yet) reads as no progress.
float Ratio(float num, float den) { return den == 0.0f ? 0.0f : num / den; }
}  // namespace

void LevelStats::SetSmallEnemiesKilledCount(int value) {
  _smallEnemiesKilledCount = value;
  AnnounceProgress(progress());
}

void LevelStats::SetBossHitPoints(int value) {
  _bossHitPoints = value;
  AnnounceProgress(progressBoss());
}

void LevelStats::InitBossHitPoints(int hp) {
  bossOriginalHitPoints = hp;
  SetBossHitPoints(hp);
}

void LevelStats::OnBossValueChanged(int64_t value) { SetBossHitPoints(SaturatingCast::Narrow(value)); }

float LevelStats::progress() const {
  return Ratio(static_cast<float>(_smallEnemiesKilledCount), static_cast<float>(smallEnemiesNeededCount));
}

float LevelStats::progressBoss() const {
  return Ratio(static_cast<float>(static_cast<int64_t>(bossOriginalHitPoints) - _bossHitPoints),
               static_cast<float>(bossOriginalHitPoints));
}

float LevelStats::progressLeft() const { return 1.0f - (_isBossLevel ? progressBoss() : progress()); }

void LevelStats::ResetForNewLevel(int levelNumber, const Gameplay* gp, const WeaponProfile* weaponProfile,
                                  const IncomeProfile* /*incomeProfile: not used by the level*/) {
  if (!gp) {
    engine::Log::Error("No tuning asset to start level " + std::to_string(levelNumber) + " with");
    return;
  }
  gameplay = gp;
  _levelResult = LevelResult::Unknown;
  _levelNumber = levelNumber;
  _isBossLevel = IsBossLevel(gp, levelNumber);
  timeInLevel = 0;
  scoreInLevel = 0;
  gemBalance = 0;

  // A stored level above the upgrade screen's cap (a damaged or edited save) plays as the cap:
  // each level is one more bullet a second.
  int fireRateLevel =
      weaponProfile ? std::clamp(weaponProfile->fireRateLevel, 0, std::max(gp->maxFireRateLevel(), 0)) : 0;
  int firePowerLevel = weaponProfile ? weaponProfile->firePowerLevel : 0;
  // An integer sum stored as a float; summed in 64 bits so a damaged profile cannot overflow it.
  bulletsPerSecond = static_cast<float>(static_cast<int64_t>(gp->baseBulletsPerSecond()) + fireRateLevel);
  float perBullet = 1.0f / bulletsPerSecond;
  fireTimer = perBullet > gp->minFireTimer() ? perBullet : gp->minFireTimer();
  firePower = gp->baseFirePower() + gp->additionalFirePowerPerLevel() * static_cast<float>(firePowerLevel);

  smallEnemiesNeededCount = CalcEnemiesNeededForLevel(levelNumber);
  SetSmallEnemiesKilledCount(0);

  float cap = (gp->maxEnemyValueScale() * firePower) * bulletsPerSecond;
  maxEnemyValue = SaturatingCast::ToInt(cap);

  minNumberOfEnemies = gp->minNumberOfEnemiesOnStart();
  maxNumberOfEnemies = gp->maxNumberOfEnemiesOnStart();

  if (enemySpeeds.size() != 4) enemySpeeds.assign(4, 0.0f);
  for (int s = 1; s <= 4; ++s) enemySpeeds[static_cast<size_t>(s - 1)] = CalcEnemySpeedForLevel(levelNumber, s);
}

void LevelStats::Tick() { Tick(engine::Time::deltaTime()); }

void LevelStats::Tick(float dt) {
  const Gameplay* gp = gameplay;
  if (gp) {
    minNumberOfEnemies = std::min(minNumberOfEnemies + gp->minNumberRise() * dt, gp->maxValueOfMinNumber());
    maxNumberOfEnemies = std::min(maxNumberOfEnemies + gp->maxNumberRise() * dt, gp->maxValueOfMaxNumber());
  }
  timeInLevel += dt;
}

float LevelStats::GetEnemySpeed(int size) const {
  if (size < 1 || size > static_cast<int>(enemySpeeds.size())) {
    engine::Log::Error("No enemy speed for size " + std::to_string(size));
    return 0.0f;
  }
  return enemySpeeds[static_cast<size_t>(size - 1)];
}

bool LevelStats::IsBossLevel(const Gameplay* gp, int levelNumber) {
  return levelNumber % 5 == 0 && gp && gp->bossesEnabled();
}

float LevelStats::CalcEnemySpeedForLevel(int levelNumber, int enemySize) {
  float speed = static_cast<float>(6 - enemySize);
  if (levelNumber >= 1 && levelNumber <= 50) {
    int k = (levelNumber - 1) / 5;
    speed *= 0.4f + 0.6f * std::min(1.0f, static_cast<float>(k) * 0.1f);
  }
  return std::max(speed, 0.5f);
}

int LevelStats::CalcEnemiesNeededForLevel(int levelNumber) {
  if (levelNumber <= 1) return 28;
  float a = 20.0f;
  float b = 2.0f;
  for (int i = 1; i < levelNumber; ++i) {
    a = a + b;
    if (a < 25.0f) {
      b = std::max(b - 0.1f, 1.0f);
    } else if (a < 50.0f) {
      b = std::max(b - 0.1f, 0.25f);
    } else if (a < 75.0f) {
      b = std::max(b - 0.025f, 0.1f);
    } else if (a < 100.0f) {
      b = std::max(b - 0.0125f, 0.05f);
    } else {
      b = std::max(b - 0.00625f, 0.025f);
      // Once the step sits at its floor and no longer moves `a` in single precision, every later
      // round is the same: stop, so a huge level number from a damaged save cannot stall a frame.
      if (b == 0.025f && a + b == a) break;
    }
  }
  return SaturatingCast::ToInt(a * 1.4f);
}
