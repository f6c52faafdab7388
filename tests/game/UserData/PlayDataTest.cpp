#include <limits>
#include <vector>

#include "UserData/PlayData.h"
#include "engine/core/Log.h"
#include "support/SaveFixture.h"

using engine::DateTime;

namespace {

class PlayDataTest : public storage_test::SaveTest {};

// 2026-01-05 is a Monday, 2026-01-11 a Sunday.
DateTime Jan(int day, int hour = 0) { return DateTime::FromCivil(2026, 1, day, hour); }

TEST_F(PlayDataTest, FreshRecordDefaults) {
  PlayData::Load();
  const PlayData& p = *PlayData::instance();
  EXPECT_EQ(p.gemBalance(), 1);
  EXPECT_EQ(p.currentLevel, 1);
  EXPECT_EQ(p.receivedSignInAward, (std::array<int32_t, 7>{}));
  EXPECT_FALSE(p.highScore || p.previousHighScore || p.dailyHighScore);
  EXPECT_EQ(p.lastPlayedDateTicks, 0);
}

TEST_F(PlayDataTest, GemBalanceRaisesOnEveryWriteWithoutSaving) {
  PlayData p;
  std::vector<int64_t> seen;
  auto id = PlayData::onGemBalanceChanged.Add([&](int64_t v) { seen.push_back(v); });
  p.SetGemBalance(40);
  p.SetGemBalance(40);
  PlayData::onGemBalanceChanged.Remove(id);
  EXPECT_EQ(seen, (std::vector<int64_t>{40, 40}));
  EXPECT_EQ(p.gemBalance(), 40);
  EXPECT_EQ(store->commitCount(), 0);
}

TEST_F(PlayDataTest, EarnAndSpendClampRefuseAndAnnounce) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  enum Op { Earn, Spend };
  struct Case {
    const char* what;
    int64_t balance;
    Op op;
    int64_t gems;
    bool accepted;
    int64_t after;
  };
  const Case cases[] = {
      {"a reward adds", 10, Earn, 25, true, 35},
      {"a zero reward still announces", 10, Earn, 0, true, 10},
      {"a reward clamps at the top", kMax - 3, Earn, 10, true, kMax},
      {"a negative reward clamps at the bottom", kMin + 3, Earn, -10, true, kMin},
      {"a price is taken", 50, Spend, 20, true, 30},
      {"the whole balance can be spent", 50, Spend, 50, true, 0},
      {"one gem short is refused", 49, Spend, 50, false, 49},
      {"a negative price is refused", 50, Spend, -5, false, 50},
      {"a damaged negative wallet pays nothing", -5, Spend, 0, false, -5},
      {"the largest wallet pays the largest price", kMax, Spend, kMax, true, 0},
  };
  for (const Case& c : cases) {
    PlayData p;
    p.SetGemBalance(c.balance);
    std::vector<int64_t> seen;
    auto id = PlayData::onGemBalanceChanged.Add([&](int64_t v) { seen.push_back(v); });
    const bool accepted = c.op == Earn ? (p.EarnGems(c.gems), true) : p.SpendGems(c.gems);
    PlayData::onGemBalanceChanged.Remove(id);
    EXPECT_EQ(accepted, c.accepted) << c.what;
    EXPECT_EQ(p.gemBalance(), c.after) << c.what;
    EXPECT_EQ(seen, c.accepted ? std::vector<int64_t>{c.after} : std::vector<int64_t>{}) << c.what;
  }
  EXPECT_EQ(store->commitCount(), 0) << "the wallet's writers save, not the wallet";
}

TEST_F(PlayDataTest, BestScoreRules) {
  PlayData p;
  p.UpdateHighScores(100, "2", "3");
  ASSERT_TRUE(p.highScore && p.dailyHighScore);
  EXPECT_EQ(p.highScore->score, 100);
  EXPECT_EQ(p.highScore->charId, "2");
  EXPECT_EQ(p.highScore->themeId, "3");
  EXPECT_EQ(p.dailyHighScore->score, 100);
  EXPECT_FALSE(p.previousHighScore.has_value());

  p.UpdateHighScores(100, "9", "9");  // equal: nothing changes
  EXPECT_EQ(p.highScore->charId, "2");
  EXPECT_FALSE(p.previousHighScore.has_value());

  // Beating the best moves the whole old entry down: 100 with character "2" becomes the previous
  // best, and 150 takes its place as both overall and daily best.
  p.UpdateHighScores(150, "4", "5");
  EXPECT_EQ(p.previousHighScore->score, 100);
  EXPECT_EQ(p.previousHighScore->charId, "2");
  EXPECT_EQ(p.highScore->score, 150);
  EXPECT_EQ(p.dailyHighScore->score, 150);

  // A new day clears only the daily best; a lower score then sets the daily best alone.
  p.dailyHighScore.reset();
  // 20 is far below 150, yet it counts for the day because no daily best is set; the overall and
  // previous entries must not move.
  p.UpdateHighScores(20, "1", "1");
  EXPECT_EQ(p.dailyHighScore->score, 20);
  EXPECT_EQ(p.highScore->score, 150);
  EXPECT_EQ(p.previousHighScore->score, 100);
  EXPECT_TRUE(HighScoreEntry(3, "", "") < HighScoreEntry(4, "", ""));
  // Only the score decides the order: 5 beats 4 although "a" sorts before "z".
  EXPECT_TRUE(HighScoreEntry(5, "a", "") > HighScoreEntry(4, "z", ""));
}

TEST_F(PlayDataTest, DayOfWeekStartsOnMonday) {
  EXPECT_EQ(PlayData::GetDayOfWeek(Jan(5)), 0);
  EXPECT_EQ(PlayData::GetDayOfWeek(Jan(6)), 1);
  EXPECT_EQ(PlayData::GetDayOfWeek(Jan(10)), 5);
  EXPECT_EQ(PlayData::GetDayOfWeek(Jan(11)), 6);
  EXPECT_EQ(PlayData::GetDayOfWeek(DateTime::FromTicks(0)), 0);  // 0001-01-01 was a Monday
}

// One row of the day-change table: the state before CheckDays, the time it runs at, and the state
// expected after it. For "Sunday then Monday" the streak goes from 2 to 3, the maximum follows to
// 3, and the new week clears the sign-in marks. For "two days later" the streak falls back to 1
// while the maximum stays 6.
struct DaysCase {
  const char* what;
  int64_t lastTicks;  // stored lastPlayedDateTicks
  DateTime now;
  int32_t streak, maxStreak, counter;  // before
  int32_t wantStreak, wantMax, wantCounter;
  bool wantDailyCleared;
  bool wantSignInReset;
};

TEST_F(PlayDataTest, CheckDaysBookkeeping) {
  const DaysCase cases[] = {
      {"first run", 0, Jan(5, 12), 0, 0, 4, 1, 1, 0, true, true},
      {"same day again", Jan(5).ticks, Jan(5, 23), 3, 5, 4, 3, 5, 4, false, false},
      {"next day", Jan(5).ticks, Jan(6, 1), 3, 3, 4, 4, 4, 0, true, false},
      {"two days later", Jan(5).ticks, Jan(7, 9), 3, 6, 4, 1, 6, 0, true, false},
      {"Sunday then Monday", Jan(11).ticks, Jan(12, 8), 2, 2, 1, 3, 3, 0, true, true},
      {"Monday then Sunday of that week", Jan(5).ticks, Jan(11, 8), 2, 2, 1, 1, 2, 0, true, false},
      {"a week later, same weekday", Jan(5).ticks, Jan(12, 8), 2, 2, 1, 1, 2, 0, true, true},
      // Wednesday back to Tuesday: the same week, so its sign-in marks stay.
      {"clock moved back a day", Jan(7).ticks, Jan(6, 15), 3, 3, 4, 3, 3, 4, true, false},
  };
  for (const DaysCase& c : cases) {
    SCOPED_TRACE(c.what);
    clock.Set(c.now);
    PlayData p;
    p.lastPlayedDateTicks = c.lastTicks;
    p.consecutiveDays = c.streak;
    p.consecutiveMaxDays = c.maxStreak;
    p.interactionAdsCounter = c.counter;
    // Each row starts with a daily best, sign-in marks and used make-ups, so that a reset can be
    // told apart from fields that were empty all along.
    p.dailyHighScore = HighScoreEntry(10, "1", "1");
    p.receivedSignInAward = {1, 1, 0, 0, 0, 0, 0};
    p.resignNum = 2;
    p.CheckDays();
    EXPECT_EQ(p.consecutiveDays, c.wantStreak);
    EXPECT_EQ(p.consecutiveMaxDays, c.wantMax);
    EXPECT_EQ(p.interactionAdsCounter, c.wantCounter);
    EXPECT_EQ(!p.dailyHighScore.has_value(), c.wantDailyCleared);
    EXPECT_EQ(p.lastPlayedDateTicks, c.now.Date().ticks) << "midnight of today, even when earlier";
    if (c.wantSignInReset) {
      EXPECT_EQ(p.receivedSignInAward, (std::array<int32_t, 7>{}));
      EXPECT_EQ(p.resignNum, 0);
    } else {
      EXPECT_EQ(p.receivedSignInAward, (std::array<int32_t, 7>{1, 1, 0, 0, 0, 0, 0}));
      EXPECT_EQ(p.resignNum, 2);
    }
  }
  EXPECT_EQ(store->commitCount(), 0) << "CheckDays does not save";
}

TEST_F(PlayDataTest, CheckDaysLogsTheWeekdays) {
  clock.Set(Jan(12, 8));
  PlayData p;
  p.lastPlayedDateTicks = Jan(11).ticks;
  engine::LogCapture log;
  p.CheckDays();
  // The messages say that the last play was on weekday 6, that today is weekday 0, and that the
  // sign-in is reset. The numbers are Monday-based, so Sunday is 6 and not 0.
  EXPECT_TRUE(log.Contains("上一次玩是在星期6"));
  EXPECT_TRUE(log.Contains("现在是星期0"));
  EXPECT_TRUE(log.Contains("重置签到"));
}

TEST_F(PlayDataTest, CheckDaysSurvivesAStampOutsideTheCalendar) {
  PlayData p;
  // Ticks start at 0 for 0001-01-01, so this stamp comes before any date. It must end like a first
  // run, with a streak of 1 and today's midnight stored.
  p.lastPlayedDateTicks = INT64_MIN;
  p.CheckDays();
  EXPECT_EQ(p.lastPlayedDateTicks, clock.Now().Date().ticks);
  EXPECT_EQ(p.consecutiveDays, 1);
}

TEST_F(PlayDataTest, CanSignOrResign) {
  clock.Set(Jan(8, 10));  // Thursday, slot 3
  PlayData p;
  EXPECT_TRUE(p.canSignOrResign()) << "today's slot open";
  // Slot 1, Tuesday, is the one earlier day still open, and today's slot 3 is taken. The answer
  // therefore hangs on resignNum alone: 3 used make-ups leave none, 2 leave one.
  p.receivedSignInAward = {1, 0, 1, 1, 0, 0, 0};
  p.resignNum = 3;
  EXPECT_FALSE(p.canSignOrResign()) << "make-ups used up";
  p.resignNum = 2;
  EXPECT_TRUE(p.canSignOrResign()) << "Tuesday can be made up";
  // Slots 4 to 6 are still open, but they lie after Thursday and must not count.
  p.receivedSignInAward = {1, 1, 1, 1, 0, 0, 0};
  EXPECT_FALSE(p.canSignOrResign()) << "nothing earlier open";
  clock.Set(Jan(5, 10));  // Monday
  p.receivedSignInAward = {1, 0, 0, 0, 0, 0, 0};
  p.resignNum = 0;
  EXPECT_FALSE(p.canSignOrResign()) << "Monday received, no earlier day";
}

}  // namespace
