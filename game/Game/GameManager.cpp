#include "Game/GameManager.h"

#include "Common/SaturatingCast.h"
#include "Database/Gameplay.h"
#include "Stats/LevelStats.h"
#include "Stats/SessionStats.h"
#include "UserData/CharacterProfile.h"
#include "UserData/GameSettings.h"
#include "UserData/IncomeProfile.h"
#include "UserData/PetProfile.h"
#include "UserData/PlayData.h"
#include "UserData/ThemeProfile.h"
#include "UserData/WeaponProfile.h"
#include "engine/core/Log.h"

void GameManager::Start() {
  if (PlayData* play = PlayData::instance()) play->CheckDays();
  Reset();
}

void GameManager::Update() {
  if (_runningSession && _runningSession->IsLevelOngoing()) _runningSession->Tick();
}

void GameManager::Reset() {
  onStageReload.Raise();
  onWaitForNewGame.Raise();
}

void GameManager::StartNewGame() {
  _playerAlive = true;
  _runningSession = SessionStats::instance();
  if (!_runningSession) {
    engine::Log::Error("No game state to start a game with");
    // Takes back the flag set above, so a later OnAllEnemiesKilled does nothing.
    _playerAlive = false;
    return;
  }
  _runningSession->ResetForNewGame(Gameplay::current());
  StartNewLevel();
}

void GameManager::GoToNextLevel() { StartNewLevel(); }

void GameManager::StartNewLevel() {
  if (!_runningSession || !_runningSession->currentLevel()) {
    engine::Log::Error("No running game to start a level in");
    return;
  }
  PlayData* play = PlayData::instance();
  // After a win currentLevel has already been raised by LevelPassed, so going to the next level
  // needs no increment here. Without a play record the level number is 1.
  _runningSession->currentLevel()->ResetForNewLevel(play ? play->currentLevel : 1, Gameplay::current(),
                                                    WeaponProfile::instance(), IncomeProfile::instance());
  onLevelReadyToStart.Raise();
}

void GameManager::OnAllEnemiesKilled() {
  // Enemies that run out after the player's death do not turn the loss into a win.
  if (_playerAlive) LevelPassed();
}

void GameManager::LevelPassed() {
  SessionStats* session = _runningSession;
  if (!session || !session->currentLevel()) return;
  LevelStats* level = session->currentLevel();
  PlayData* play = PlayData::instance();
  level->SetLevelResult(LevelResult::Won);
  if (play) {
    // Raised before Save, so the stored record already points to the next level; the attempts on
    // the old one are dropped with it.
    SaturatingCast::Increment(play->currentLevel);
    play->currentLevelAttempts = 0;
    play->UpdateHighScores(session->GetScore(), session->loadedCharacterId.value_or(""),
                           session->loadedThemeId.value_or(""));
    play->Save();
  }
  // The task is not awaited: the announcement below does not wait for the uploads to finish.
  CloudSaveAll();
  onLevelPassed.Raise();
  level->ResetPetTrial();
}

void GameManager::OnPlayerDied() {
  _playerAlive = false;
  GameOver();
}

void GameManager::GameOver() {
  SessionStats* session = _runningSession;
  if (!session || !session->currentLevel()) {
    engine::Log::Error("The player died without a running game");
    return;
  }
  LevelStats* level = session->currentLevel();
  PlayData* play = PlayData::instance();
  level->SetLevelResult(LevelResult::Lost);
  if (play) {
    SaturatingCast::Increment(play->currentLevelAttempts);
    SaturatingCast::Increment(play->gamesPlayed);
    play->UpdateHighScores(session->GetScore(), session->loadedCharacterId.value_or(""),
                           session->loadedThemeId.value_or(""));
    play->Save();
  }
  CloudSaveAll();
  level->ResetPetTrial();
  // The count was raised above and a win sets it to 0, so a trial pet is picked from the second
  // loss on the same level onwards. The choice follows ResetPetTrial, which belongs to the trial
  // that just ended.
  if (play && play->currentLevelAttempts > 1) {
    if (PetProfile* pets = PetProfile::instance()) level->availableTrialPetId = pets->GetRandomUnlockedPetId();
  }
  // Stops the ticking in Update and makes a repeated death report end at the check above instead
  // of being counted twice.
  _runningSession = nullptr;
  StartCoroutine(PauseEnemyOnPlayerDied());
  StartCoroutine(GameOverring());
}

engine::Routine GameManager::PauseEnemyOnPlayerDied() {
  if (SessionStats* s = SessionStats::instance()) s->enemyPaused = true;
  const Gameplay* gp = Gameplay::current();
  co_await engine::WaitForSeconds(gp ? gp->enemyPauseTimeOnPlayerDied() : 0.0f);
  // Looked up again after the wait instead of keeping a pointer across it, since the instance may
  // have changed or gone meanwhile.
  if (SessionStats* s = SessionStats::instance()) s->enemyPaused = false;
}

engine::Routine GameManager::GameOverring() {
  co_await engine::WaitForSeconds(1.0);
  onGameOver.Raise();
}

void GameManager::StartSecondChance() {
  _playerAlive = true;
  // GameOver cleared the pointer, so it is fetched again. ResetForNewGame is not called here: the
  // same session carries on.
  _runningSession = SessionStats::instance();
  if (!_runningSession || !_runningSession->currentLevel()) {
    engine::Log::Error("No game to continue");
    return;
  }
  _runningSession->secondChanceUsed = true;
  // Replaces the Lost result set by GameOver. The attempt and the game counted there stay counted.
  _runningSession->currentLevel()->SetLevelResult(LevelResult::Unknown);
  onSecondChanceStart.Raise();
}

engine::Task<void> GameManager::CloudSaveAll() {
  engine::Log::Info("Saving all");
  // Each profile as it is when its turn comes; a failed upload ends the run (its fault is logged
  // as an unobserved task fault) and the next level end uploads all seven again.
  if (PlayData* p = PlayData::instance()) co_await p->CloudSave();
  if (GameSettings* p = GameSettings::instance()) co_await p->CloudSave();
  if (IncomeProfile* p = IncomeProfile::instance()) co_await p->CloudSave();
  if (ThemeProfile* p = ThemeProfile::instance()) co_await p->CloudSave();
  if (CharacterProfile* p = CharacterProfile::instance()) co_await p->CloudSave();
  if (PetProfile* p = PetProfile::instance()) co_await p->CloudSave();
  if (WeaponProfile* p = WeaponProfile::instance()) co_await p->CloudSave();
  // Reached when no upload threw; profiles without an instance are skipped silently and do not
  // prevent this line.
  engine::Log::Info("Save completed");
}
