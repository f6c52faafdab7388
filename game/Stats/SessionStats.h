#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.h"

class Gameplay;
class LevelStats;

/// The state of the running game: its level, the score, the loaded character and theme, the
/// second-chance flag, the gem drop rate, the enemy pause and the four lasting power-ups.
/// A designer asset made current at scene start by Init; it refers to its LevelStats, which the
/// creator of both keeps alive.
class SessionStats {
 public:
  /// The new score of the game after every change.
  static inline engine::Event<int64_t> onScoreChanged;

  explicit SessionStats(LevelStats* currentLevel = nullptr) : _currentLevel(currentLevel) {}

  static SessionStats* instance() { return s_instance; }
  static void Init(SessionStats* session);

  LevelStats* currentLevel() const { return _currentLevel; }
  void SetCurrentLevel(LevelStats* level) { _currentLevel = level; }
  int64_t GetScore() const { return _score; }

  /// Adds to the game's and the level's score, then announces the new score.
  void IncreaseScore(int64_t amount);
  void ResetScore();
  void ResetForNewGame(const Gameplay* gameplay);
  bool IsSecondChanceAvailable() const { return !secondChanceUsed; }
  bool IsLevelOngoing() const;
  void Tick();

  std::optional<std::string> loadedCharacterId;
  std::optional<std::string> loadedThemeId;
  bool secondChanceUsed = false;
  float gemSpeed = 0;
  float gemMultiplier = 0;
  float gemMultiplierTimer = 0;
  bool enemyPaused = false;
  bool brother = false;
  bool fist = false;
  bool timeSlow = false;
  bool shield = false;

 private:
  static inline SessionStats* s_instance = nullptr;
  LevelStats* _currentLevel;
  int64_t _score = 0;
};
