#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "UserData/HighScoreEntry.h"
#include "UserData/StoredProfile.h"
#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/json/Json.h"

/// The player's play record: the gem wallet, level progress, best scores, the daily streak,
/// lifetime counters, ad counters and the weekly sign-in slots. One process-wide instance, set by
/// Load; writers change fields in place and then call Save.
class PlayData : public StoredProfile<PlayData> {
 public:
  PlayData() = default;

  /// The process-wide record; nullptr until Load has run.
  /// Raised with the new balance on every write of gemBalance, even an unchanged one.
  static inline engine::Event<int64_t> onGemBalanceChanged;

  int64_t gemBalance() const { return _gemBalance; }
  /// Stores the balance and announces it; does not save. The game changes the wallet only
  /// through EarnGems and SpendGems; this raw write is for loading stand-ins and tests.
  void SetGemBalance(int64_t value);
  /// Credits `gems` (clamped at the 64-bit limits, never wrapping) and announces the new
  /// balance; does not save.
  void EarnGems(int64_t gems);
  /// Takes `price` from the wallet and announces the new balance. A negative price or one above
  /// the balance is refused: false, nothing changed, nothing announced. Does not save.
  bool SpendGems(int64_t price);

  // Stored fields, in the order of the stored JSON.
 private:
  int64_t _gemBalance = 1;

 public:
  int32_t currentLevel = 1;
  int32_t currentLevelAttempts = 0;
  int32_t gamesPlayed = 0;
  std::optional<HighScoreEntry> highScore;
  std::optional<HighScoreEntry> previousHighScore;
  std::optional<HighScoreEntry> dailyHighScore;
  /// Midnight of the local date of the last CheckDays, in ticks.
  int64_t lastPlayedDateTicks = 0;
  int32_t consecutiveDays = 0;
  int32_t consecutiveMaxDays = 0;
  int32_t guide = 0;
  int64_t enemyKilledTotal = 0;
  int64_t bossKilledTotal = 0;
  int64_t powerupsCollectedTotal = 0;
  int32_t interactionAdsCounter = 0;
  int32_t adsNumber = 0;
  int32_t rewardVideoLevelPassed = 0;
  int32_t fullScreenVideoCounter = 0;
  int32_t firstTimeGamePlayed = 0;
  /// Monday at index 0 to Sunday at index 6; 1 = that day's award was received.
  std::array<int32_t, 7> receivedSignInAward{};
  int32_t resignNum = 0;

  /// Replaces the all-time best (moving it to previousHighScore) and the daily best when
  /// `gameScore` beats them; an equal score replaces nothing.
  void UpdateHighScores(int64_t gameScore, const std::string& characterId, const std::string& themeId);
  /// 0 for Monday ... 6 for Sunday.
  static int32_t GetDayOfWeek(engine::DateTime date);
  /// Whether the sign-in screen has something to offer today.
  bool canSignOrResign() const;
  /// The start-of-game date bookkeeping: streak, daily best, sign-in week. Does not save.
  void CheckDays();

  engine::Json ToJson() const;
  void FromJson(const engine::Json& json);

 private:
  friend StoredProfile;
  static constexpr const char* kStorageKey = "PlayData";
};
