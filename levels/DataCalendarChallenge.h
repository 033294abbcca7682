#pragma once
#include <cstdint>
#include <vector>

#include "base/Singleton.h"
#include "levels/DataCalendar.h"

/// Owner of the calendar window: loads it once per app start (a fresh one on the first start
/// or when the saved one is unreadable), rolls it forward, saves it, and answers the screens.
/// Calendar page indexes are 0 to 11 and days 1-based; the local clock is read at each call.
namespace game {

class DataCalendarChallenge : public Singleton<DataCalendarChallenge> {
 public:
  static constexpr const char* DataCalendarName = "DataCalendar";

  DataCalendar dataCalendar;

  void Awake() override { Init(); }
  void Init();
  void Save();
  /// Moves the window on (and saves it) when the month has changed since it was last rolled: a game
  /// left running past midnight into a new month shows that month's page of this year.
  void RollToToday();
  /// Logs each page CheckUpdateMonths re-dated.
  static void LogRedated(const std::vector<std::string>& redated);

  /// The record's own lists, not copies: a flag set by CompleteDate shows in them at once.
  [[nodiscard]] const std::vector<int32_t>& GetYears() const { return dataCalendar.years; }
  [[nodiscard]] const std::vector<int32_t>& GetMonths() const { return dataCalendar.months; }
  /// The day flags of a page; an empty list for a page outside the window.
  [[nodiscard]] const std::vector<int32_t>& GetDates(int32_t calendarIndex) const;
  [[nodiscard]] bool GetDateComplete(int32_t calendarIndex, int32_t date) const;
  /// Marks the day completed and saves at once. A page or day outside the window is logged and ignored.
  void CompleteDate(int32_t calendarIndex, int32_t date);
  /// Whether today's challenge is still open (the first page of the current month, any year).
  [[nodiscard]] bool GetTodayChallenge();
};

}  // namespace game
