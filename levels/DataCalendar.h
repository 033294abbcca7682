#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/LocalClock.h"
#include "save/GameSaveData.h"

/// The calendar window of the daily challenge, saved under "DataCalendar": twelve pages of
/// (year, month), each month once, with one completion flag per day (0 open, 1 completed;
/// entry d - 1 is day d). A page's position 0 to 11 is its calendar page index.
namespace game {

/// Pages in the window.
inline constexpr int kCalendarPages = 12;
/// The daily level ids run from 1 (1 January) to this (31 December): every month has 31 slots.
inline constexpr int32_t kDaysPerMonthSlot = 31;
inline constexpr int32_t kDailyLevelCount = kDaysPerMonthSlot * 12;
/// Years a saved page may name; anything else is a damaged record.
inline constexpr int32_t kCalendarMinYear = eng::kEarliestClockYear;
inline constexpr int32_t kCalendarMaxYear = eng::kLatestClockYear;

/// The level of day `date` of month `month` (any year): date + 31 x (month - 1), 1 to 372.
[[nodiscard]] constexpr int32_t DailyLevelId(int32_t month, int32_t date) {
  return date + kDaysPerMonthSlot * (month - 1);
}

/// The first page of `months` showing `month` (the year is not compared); -1 when none does.
[[nodiscard]] int32_t FirstPageOfMonth(const std::vector<int32_t>& months, int32_t month);

class DataCalendar {
 public:
  std::vector<int32_t> years;
  std::vector<int32_t> months;
  std::vector<std::vector<int32_t>> dateReward;

  /// The pages January to December of the current year, every day open. `temp` is unused.
  explicit DataCalendar(int32_t temp = 0);

  /// Days in that month of the Gregorian calendar.
  [[nodiscard]] static int32_t GetDaysOfMonth(int32_t year, int32_t month);
  /// Moves the window on to today, so that it always holds today's month: a page a year old or more is
  /// rolled over (a new page of that month in the twelve months ending with today's, every day open), and a
  /// page of a year after today's (the clock was ahead) is re-dated into those twelve months, keeping the
  /// days completed that exist in it and are not after today. The pages end up in date order. True when
  /// anything changed; each re-dated page is described in `redated` when given.
  bool CheckUpdateMonths(std::vector<std::string>* redated = nullptr);

  /// Mends a record read from a file so every rule above holds again; the reasons for each
  /// mend are appended to `faults` (empty when it was sound). Completion flags of pages that
  /// survive are kept.
  void Repair(std::vector<std::string>& faults);

 private:
  /// Puts the pages in date order, each with its flags. True when they were not.
  bool SortPages();
};

void to_json(Json& j, const DataCalendar& c);
/// Element by element: a page's flag, year or month that does not read costs only itself (Repair mends it).
void ReadFields(FieldReader& r, DataCalendar& c);

}  // namespace game
