/*
 * Converts between calendar dates and tick counts and supplies the current clock. FromCivil and
 * the date getters go through a day number in which 0001-01-01 is 0, using years that begin in
 * March so that the leap day falls at the end. Clock::Current returns the installed clock, or one
 * static SystemClock when none is set.
 */
#include "engine/core/Clock.h"

#include <ctime>

namespace engine {
namespace {

// Days from 0001-01-01 (proleptic Gregorian) to the given civil date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as the last months of the previous year.
  y -= m <= 2;
  // Subtracting 399 makes the division round down for negative years: -1 gives era -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day within the March-based year: 1 March gives 0 and 1 April gives (153 + 2) / 5 = 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t daysSince1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
  return daysSince1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

struct Civil {
  int64_t y;
  unsigned m, d;
};

Civil CivilFromDays(int64_t daysSince0001) {
  // Day 0 becomes 306, the distance from 1 March to 1 January; below, that gives mp 10, month 1,
  // day 1 and, with the carry, year 1.
  int64_t z = daysSince0001 - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out first, so that dividing by 365 gives a year from 0 to 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {y + (m <= 2), m, d};
}

SystemClock& SystemInstance() {
  static SystemClock clock;
  return clock;
}

Clock* g_current = nullptr;

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // The time fields are simply added, so hour 24 gives midnight of the next day.
  int64_t secs = days * 86400 + hour * 3600LL + minute * 60LL + second;
  return DateTime{secs * kTicksPerSecond};
}

int DateTime::Year() const { return static_cast<int>(CivilFromDays(DayNumber()).y); }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(DayNumber()).m); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(DayNumber()).d); }
int DateTime::Hour() const { return static_cast<int>(Mod(ticks, kTicksPerDay) / (3600 * kTicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>(Mod(ticks, 3600 * kTicksPerSecond) / (60 * kTicksPerSecond)); }
int DateTime::Second() const { return static_cast<int>(Mod(ticks, 60 * kTicksPerSecond) / kTicksPerSecond); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>(Mod(DayNumber() + 1, 7)); }

DateTime SystemClock::Now() const {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  time_t secs = ts.tv_sec;
  localtime_r(&secs, &local);
  DateTime d = DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                   local.tm_sec);
  // Nanoseconds become 100 ns ticks: 123456789 ns adds 1234567.
  d.ticks += ts.tv_nsec / 100;
  return d;
}

Clock& Clock::Current() { return g_current ? *g_current : SystemInstance(); }
void Clock::SetCurrent(Clock* clock) { g_current = clock; }

// The old pointer is saved before it is overwritten; nested scopes must end in reverse order to
// restore correctly.
ScopedClock::ScopedClock(Clock* clock) : previous_(g_current) { g_current = clock; }
ScopedClock::~ScopedClock() { g_current = previous_; }

}  // namespace engine
