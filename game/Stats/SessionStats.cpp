#include "Stats/SessionStats.h"

#include "Common/SaturatingCast.h"
#include "Database/Gameplay.h"
#include "Stats/LevelStats.h"
#include "UserData/IncomeProfile.h"
#include "engine/core/Log.h"

void SessionStats::Init(SessionStats* session) {
  // Assigned before the null check, so a null argument also clears the previous instance.
  s_instance = session;
  if (!session) {
    engine::Log::Error("SessionStats is null!");
    return;
  }
  // The theme and the character are loaded afresh in a new scene.
  session->loadedThemeId.reset();
  session->loadedCharacterId.reset();
  if (session->_currentLevel) session->_currentLevel->ResetPetTrial();
}

void SessionStats::IncreaseScore(int64_t amount) {
  _score = SaturatingCast::Add(_score, amount);
  if (_currentLevel) _currentLevel->scoreInLevel = SaturatingCast::Add(_currentLevel->scoreInLevel, amount);
  onScoreChanged.Raise(_score);
}

void SessionStats::ResetScore() {
  _score = 0;
  onScoreChanged.Raise(0);
}

void SessionStats::ResetForNewGame(const Gameplay* gameplay) {
  ResetScore();
  secondChanceUsed = false;
  enemyPaused = false;
  brother = false;
  fist = false;
  timeSlow = false;
  shield = false;
  int gemLevel = IncomeProfile::instance() ? IncomeProfile::instance()->gemLevel : 0;
  // Without tuning, the score and flags are already reset, while the three gem values keep their
  // old contents.
  if (!gameplay) return;
  // With the default tuning, gem level 5 gives 1.0 + 0.1 * 5 = 1.5.
  gemSpeed = gameplay->baseGemSpeed() + gameplay->additionalGemSpeedPerLevel() * static_cast<float>(gemLevel);
  gemMultiplier = gameplay->defaultGemMultiplier();
  gemMultiplierTimer = gameplay->defaultGemMultiplierTimer();
}

bool SessionStats::IsLevelOngoing() const {
  return _currentLevel && _currentLevel->GetLevelResult() == LevelResult::Unknown;
}

void SessionStats::Tick() {
  if (_currentLevel) _currentLevel->Tick();
}
