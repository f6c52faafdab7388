#include "UserData/PlayData.h"

#include "Common/SaturatingCast.h"
#include "engine/core/Log.h"
#include "engine/json/JsonFields.h"

namespace {

// The largest tick count of a calendar date (the last instant of the year 9999).
constexpr int64_t kMaxDateTicks = 3'155'378'975'999'999'999LL;

}  // namespace

void PlayData::SetGemBalance(int64_t value) {
  _gemBalance = value;
  if (!onGemBalanceChanged.empty()) onGemBalanceChanged.Raise(value);
}

void PlayData::EarnGems(int64_t gems) { SetGemBalance(SaturatingCast::Add(_gemBalance, gems)); }

bool PlayData::SpendGems(int64_t price) {
  if (price < 0 || _gemBalance < price) return false;
  SetGemBalance(SaturatingCast::Add(_gemBalance, -price));
  return true;
}

void PlayData::UpdateHighScores(int64_t gameScore, const std::string& characterId, const std::string& themeId) {
  if (!highScore || highScore->score < gameScore) {
    // The old best has to be copied before it is overwritten. On the first score there is none, so
    // previousHighScore stays empty.
    previousHighScore = highScore;
    highScore = HighScoreEntry(gameScore, characterId, themeId);
  }
  // Tested apart from the all-time best, because CheckDays clears the daily one. With a best of
  // 100 and a daily best of 40, a score of 70 replaces the daily entry alone.
  if (!dailyHighScore || dailyHighScore->score < gameScore) {
    dailyHighScore = HighScoreEntry(gameScore, characterId, themeId);
  }
}

int32_t PlayData::GetDayOfWeek(engine::DateTime date) {
  // The engine counts from Sunday as 0, so Wednesday comes in as 3 and goes out as 2, while Sunday
  // becomes 6.
  int sundayFirst = date.DayOfWeek();
  return sundayFirst == 0 ? 6 : sundayFirst - 1;
}

bool PlayData::canSignOrResign() const {
  int32_t t = GetDayOfWeek(engine::Clock::Current().Now().Date());
  if (receivedSignInAward[static_cast<size_t>(t)] == 0) return true;
  // Reached when today's slot is already taken, so the limit of three does not block today's own
  // award.
  if (resignNum > 2) return false;
  // Looks for a missed earlier day of this week. On Thursday t is 3 and slots 0 to 2 are checked;
  // on Monday the loop does not run and the answer is false.
  for (int32_t i = 0; i < t; ++i) {
    if (receivedSignInAward[static_cast<size_t>(i)] == 0) return true;
  }
  return false;
}

void PlayData::CheckDays() {
  engine::DateTime today = engine::Clock::Current().Now().Date();
  // A stamp outside the calendar cannot come from this game; count it as never played rather
  // than compute with it.
  int64_t lastTicks = lastPlayedDateTicks;
  if (lastTicks < 0 || lastTicks > kMaxDateTicks) {
    engine::Log::Warning("PlayData: last played date " + std::to_string(lastTicks) + " is out of range, ignored");
    lastTicks = 0;
  }
  engine::DateTime last = engine::DateTime::FromTicks(lastTicks);
  int64_t days = (today.ticks - last.ticks) / engine::DateTime::kTicksPerDay;

  if (days >= 2) {
    consecutiveDays = 1;
    interactionAdsCounter = 0;
  } else if (days == 1) {
    SaturatingCast::Increment(consecutiveDays);
    interactionAdsCounter = 0;
  }
  if (consecutiveMaxDays < consecutiveDays) consecutiveMaxDays = consecutiveDays;
  if (today.ticks != last.ticks) dailyHighScore.reset();
  lastPlayedDateTicks = today.ticks;

  int32_t b = GetDayOfWeek(last);
  int32_t c = GetDayOfWeek(today);
  engine::Log::Info("上一次玩是在星期" + std::to_string(b));
  engine::Log::Info("现在是星期" + std::to_string(c));
  // The weekday going down means a new week only when the date moved forward: a clock set back
  // within the week keeps the week's sign-in marks.
  if (days > 6 || (days >= 1 && b > c)) {
    engine::Log::Info("重置签到");
    receivedSignInAward = {};
    resignNum = 0;
  }
}

// The keys must match those in FromJson, or a saved value is not found again.
engine::Json PlayData::ToJson() const {
  engine::Json json = engine::Json::object();
  json["_gemBalance"] = _gemBalance;
  json["currentLevel"] = currentLevel;
  json["currentLevelAttempts"] = currentLevelAttempts;
  json["gamesPlayed"] = gamesPlayed;
  json["highScore"] = HighScoreEntry::ToJson(highScore);
  json["previousHighScore"] = HighScoreEntry::ToJson(previousHighScore);
  json["dailyHighScore"] = HighScoreEntry::ToJson(dailyHighScore);
  json["lastPlayedDateTicks"] = lastPlayedDateTicks;
  json["consecutiveDays"] = consecutiveDays;
  json["consecutiveMaxDays"] = consecutiveMaxDays;
  json["guide"] = guide;
  json["enemyKilledTotal"] = enemyKilledTotal;
  json["bossKilledTotal"] = bossKilledTotal;
  json["powerupsCollectedTotal"] = powerupsCollectedTotal;
  json["interactionAdsCounter"] = interactionAdsCounter;
  json["adsNumber"] = adsNumber;
  json["rewardVideoLevelPassed"] = rewardVideoLevelPassed;
  json["fullScreenVideoCounter"] = fullScreenVideoCounter;
  json["firstTimeGamePlayed"] = firstTimeGamePlayed;
  json["receivedSignInAward"] = receivedSignInAward;
  json["resignNum"] = resignNum;
  return json;
}

void PlayData::FromJson(const engine::Json& json) {
  using engine::json::ReadField;
  // Written straight to the field, not through the setter, so loading does not raise
  // onGemBalanceChanged.
  ReadField(json, "_gemBalance", _gemBalance);
  ReadField(json, "currentLevel", currentLevel);
  ReadField(json, "currentLevelAttempts", currentLevelAttempts);
  ReadField(json, "gamesPlayed", gamesPlayed);
  highScore = HighScoreEntry::Read(json, "highScore");
  previousHighScore = HighScoreEntry::Read(json, "previousHighScore");
  dailyHighScore = HighScoreEntry::Read(json, "dailyHighScore");
  ReadField(json, "lastPlayedDateTicks", lastPlayedDateTicks);
  ReadField(json, "consecutiveDays", consecutiveDays);
  ReadField(json, "consecutiveMaxDays", consecutiveMaxDays);
  ReadField(json, "guide", guide);
  ReadField(json, "enemyKilledTotal", enemyKilledTotal);
  ReadField(json, "bossKilledTotal", bossKilledTotal);
  ReadField(json, "powerupsCollectedTotal", powerupsCollectedTotal);
  ReadField(json, "interactionAdsCounter", interactionAdsCounter);
  ReadField(json, "adsNumber", adsNumber);
  ReadField(json, "rewardVideoLevelPassed", rewardVideoLevelPassed);
  ReadField(json, "fullScreenVideoCounter", fullScreenVideoCounter);
  ReadField(json, "firstTimeGamePlayed", firstTimeGamePlayed);
  // Read into a vector first, because its length may differ from the seven slots of the array.
  std::vector<int32_t> slots;
  if (ReadField(json, "receivedSignInAward", slots)) {
    // The week has seven slots; a record with another count is fitted rather than trusted.
    if (slots.size() != receivedSignInAward.size()) {
      engine::Log::Warning("PlayData: receivedSignInAward had " + std::to_string(slots.size()) + " slots, fitted to 7");
    }
    // Cleared first so that a short record leaves zeros behind: five stored slots fill Monday to
    // Friday, while of nine the last two are dropped.
    receivedSignInAward = {};
    for (size_t i = 0; i < slots.size() && i < receivedSignInAward.size(); ++i) receivedSignInAward[i] = slots[i];
  }
  ReadField(json, "resignNum", resignNum);
}
