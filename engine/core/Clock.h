#pragma once
#include <cstdint>
#include <memory>

namespace engine {

/// A local wall-clock instant in 100 ns ticks since 0001-01-01 00:00 local time (the tick count
/// the stored profiles use). Always a 64-bit integer; never converted through a double.
struct DateTime {
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400LL * kTicksPerSecond;

  int64_t ticks = 0;

  static DateTime FromTicks(int64_t t) { return DateTime{t}; }
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  /// 0 = Sunday ... 6 = Saturday.
  int DayOfWeek() const;
  /// Midnight of the same local day.
  DateTime Date() const { return DateTime{ticks - Mod(ticks, kTicksPerDay)}; }
  /// Whole local calendar days since 0001-01-01.
  int64_t DayNumber() const { return (ticks - Mod(ticks, kTicksPerDay)) / kTicksPerDay; }
  DateTime AddDays(int64_t days) const { return DateTime{ticks + days * kTicksPerDay}; }
  DateTime AddSeconds(int64_t seconds) const { return DateTime{ticks + seconds * kTicksPerSecond}; }
  double TotalSecondsSince(DateTime earlier) const {
    return static_cast<double>(ticks - earlier.ticks) / static_cast<double>(kTicksPerSecond);
  }

  auto operator<=>(const DateTime&) const = default;

 private:
  static int64_t Mod(int64_t a, int64_t b) { return ((a % b) + b) % b; }
};

/// Source of the local date and time; swap in a FakeClock for tests.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;

  static Clock& Current();
  /// Replaces the current clock (nullptr restores the system clock). The caller keeps ownership.
  static void SetCurrent(Clock* clock);
};

/// The device's local wall clock.
class SystemClock : public Clock {
 public:
  DateTime Now() const override;
};

/// A clock that stands still until moved.
class FakeClock : public Clock {
 public:
  explicit FakeClock(DateTime now = DateTime::FromCivil(2026, 1, 5, 12)) : now_(now) {}
  DateTime Now() const override { return now_; }
  void Set(DateTime t) { now_ = t; }
  void AdvanceSeconds(int64_t s) { now_ = now_.AddSeconds(s); }
  void AdvanceDays(int64_t d) { now_ = now_.AddDays(d); }

 private:
  DateTime now_;
};

/// Installs a clock for a scope and restores the previous one after.
class ScopedClock {
 public:
  explicit ScopedClock(Clock* clock);
  ~ScopedClock();

 private:
  Clock* previous_;
};

}  // namespace engine
