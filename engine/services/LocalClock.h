#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// The device's local date and time, read afresh at every call, and the Gregorian calendar
/// arithmetic that goes with it (std::chrono's calendar underneath).
namespace eng {

/// A day of the Gregorian calendar: month 1 to 12, day 1 to the month's length.
struct CivilDate {
  int year = 1970;
  int month = 1;
  int day = 1;
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

/// A local date with its time of day.
struct LocalDateTime {
  CivilDate date;
  int hour = 0, minute = 0, second = 0;
};

/// The years the clock may be set to show (`--date`): the game's saved dates are kept within them.
inline constexpr int kEarliestClockYear = 1970;
inline constexpr int kLatestClockYear = 9999;

/// Whether `date` names a real day (29 February only in leap years).
[[nodiscard]] bool IsValidDate(CivilDate date);
/// Days in `month` of `year` (28 to 31); 0 for a month outside 1 to 12.
[[nodiscard]] int DaysInMonth(int year, int month);
/// Whole days from 1 January 1970 to `date` (negative before it).
[[nodiscard]] int64_t DaysSinceEpoch(CivilDate date);
/// The day `days` after 1 January 1970.
[[nodiscard]] CivilDate DateFromDaysSinceEpoch(int64_t days);
/// Weekday of `date`: Sunday 0 to Saturday 6.
[[nodiscard]] int WeekdayOf(CivilDate date);
/// "YYYY-MM-DD" read strictly (four-digit year, two-digit month and day, a real day); nullopt otherwise.
[[nodiscard]] std::optional<CivilDate> ParseIsoDate(std::string_view text);
/// "YYYY-MM-DD".
[[nodiscard]] std::string FormatIsoDate(CivilDate date);

/// The local clock everything that asks for "today" reads. By default the system clock; the
/// host may shift it to another day (the time of day still follows the system clock, and the
/// date moves on at midnight as the real one does); tests may replace the source outright.
class LocalClock {
 public:
  using Source = std::function<LocalDateTime()>;

  /// The local date and time now, as the game is to see them.
  [[nodiscard]] static LocalDateTime Now();
  [[nodiscard]] static CivilDate Today() { return Now().date; }
  /// From now on today reads as `date`: the source's date is moved by a fixed number of days.
  static void ShiftToDate(CivilDate date);
  /// Reads `source` instead of the system clock (empty: the system clock again); drops any shift.
  static void SetSource(Source source);
  /// The system's own local date and time.
  [[nodiscard]] static LocalDateTime SystemNow();
};

/// Installs a fixed local date and time for its lifetime (tests), then restores the system clock.
class ScopedLocalClock {
 public:
  explicit ScopedLocalClock(LocalDateTime fixed) : now_(fixed) {
    LocalClock::SetSource([this] { return now_; });
  }
  explicit ScopedLocalClock(CivilDate date, int hour = 12) : ScopedLocalClock(LocalDateTime{date, hour, 0, 0}) {}
  ~ScopedLocalClock() { LocalClock::SetSource(nullptr); }
  ScopedLocalClock(const ScopedLocalClock&) = delete;
  ScopedLocalClock& operator=(const ScopedLocalClock&) = delete;

  /// Moves the fixed clock to another moment.
  void Set(LocalDateTime now) { now_ = now; }
  void SetDate(CivilDate date, int hour = 12) { now_ = {date, hour, 0, 0}; }

 private:
  LocalDateTime now_;
};

}  // namespace eng
