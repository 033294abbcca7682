#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/UIDialog.h"

/// The calendar screen of the daily challenge: one month of the calendar window at a time,
/// paged through the twelve months, with the coins and the month's progress. Playing a day
/// hands the day and its level to the app controller and opens the challenge game screen.
namespace game {

class UIDailyChallengeCalendarMonthItem;

class UIDailyChallenge : public UIDialog {
 public:
  eng::Handle<eng::Text> mCoin;
  eng::Handle<eng::Text> mMonthDateMax;
  eng::Handle<eng::Image> mMonthCompleteProgress;
  eng::Handle<eng::GameObject> mLastPage;
  eng::Handle<eng::GameObject> mNextPage;
  eng::Handle<eng::Text> mCalendarMonth;
  eng::Handle<UIDailyChallengeCalendarMonthItem> mCalendarMonthItem;
  std::vector<int32_t> mCalendarYears;
  std::vector<int32_t> mCalendarMonths;
  int32_t mCurrentCalendarPage = 0;
  std::vector<std::string> mCalendarMonthNames;

  /// Once at start-up: reads the window's pages and builds the grid, then hides the screen.
  void InitWidgets() override;
  void InitCalendarMonthItem();
  /// Each opening: the window moved on to this month if need be, the coins, and the page of the
  /// current month drawn from the live flags.
  void BeforeShow() override;
  /// Copies the window's pages, after moving it on to the current month.
  void ReadCalendarPages();
  void AfterShow() override {}

  void UpdateCoinsNum();
  void UpdateCalendar(int32_t index);
  void UpdateMonthCompleteProgress(int32_t index);
  void UpdatePageButton(int32_t index);
  void LastPage();
  void NextPage();
  /// Stores the day and its level in the app controller and hands over to the challenge game
  /// screen; a level that cannot be played shows the level-unavailable tip instead.
  void PlayDailyChallenge(int32_t calendarPageIndex, int32_t month, int32_t date, int32_t id);
  [[nodiscard]] static std::vector<std::string> GetMonthName(const std::vector<int32_t>& monthsIndex);

  /// The fill of the month progress: completed / days, plus 0.02 once a day is completed.
  [[nodiscard]] static float MonthProgressFill(int32_t completed, int32_t days);
};

}  // namespace game
