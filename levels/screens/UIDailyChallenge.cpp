/*
 * Shows the daily challenge calendar one month page at a time and starts the level of a clicked
 * day. The years, months and month names are copies taken from the calendar record by
 * ReadCalendarPages, while the day flags are read from the record at each redraw. BeforeShow
 * refreshes the copies and picks the page, and UpdateCalendar then redraws everything that depends
 * on it. A click comes back through the month item's callback to PlayDailyChallenge, which leaves
 * the chosen day and level on the controller and closes towards the play screen.
 */
#include "levels/screens/UIDailyChallenge.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/services/LocalClock.h"
#include "engine/services/Log.h"
#include "levels/DailyRewardOwed.h"
#include "levels/DataCalendarChallenge.h"
#include "levels/DataLevelManager.h"
#include "levels/screens/UIDailyChallengeCalendarMonthItem.h"
#include "levels/screens/UIDailyChallengeWin.h"
#include "play/FieldLinks.h"
#include "save/DataUser.h"
#include "ui/DailyChallengeLinks.h"
#include "ui/GameContext.h"
#include "ui/PlayScreen.h"
#include "ui/UIControl.h"

namespace game {

namespace {

constexpr float kStartedMonthBonus = 0.02f;  // a started month always shows some progress

bool PageInRange(const std::vector<int32_t>& pages, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < pages.size();
}

// The controller, a layer below, reaches this screen and the win dialog through these. Installed as the
// library loads, before any scene exists; kept in this file so that every build that has the screen has them.
const bool kLinksInstalled = (InstallDailyChallengeLinks({
                                  [](const UIControl& control) -> UIDialog* { return control.uiDailyChallenge.Get(); },
                                  [](UIControl& control) {
                                    if (UIDailyChallenge* calendar = control.uiDailyChallenge.Get())
                                      calendar->UpdateCoinsNum();
                                  },
                                  [](UIFloatDialog& dialog, int32_t score) {
                                    // A dialog of another type makes the cast null and gets no
                                    // score.
                                    if (auto* win = eng::ComponentCast<UIDailyChallengeWin>(&dialog)) win->SetData(score);
                                  },
                              }),
                              true);

}  // namespace

void UIDailyChallenge::InitWidgets() {
  daily_reward::PayLeftover();
  // Active while the month item is set up, then switched off again, so the screen starts hidden.
  gameObject()->SetActive(true);
  ReadCalendarPages();
  InitCalendarMonthItem();
  gameObject()->SetActive(false);
}

void UIDailyChallenge::ReadCalendarPages() {
  DataCalendarChallenge* calendar = Context().Calendar();
  // Rolled before copying, because a roll can shift page indexes: when a new year starts, the old
  // January page at index 0 is replaced by one that sorts to index 11, and February moves from 1
  // to 0. Copies from before the roll would then name the wrong month for the flags at an index.
  calendar->RollToToday();
  mCalendarYears = calendar->GetYears();
  mCalendarMonths = calendar->GetMonths();
  mCalendarMonthNames = GetMonthName(mCalendarMonths);
}

void UIDailyChallenge::InitCalendarMonthItem() {
  UIDailyChallengeCalendarMonthItem* month = mCalendarMonthItem.Get();
  if (!month) return;
  month->CreateCalendarDateItems();
  // The callback holds a handle and tests it, so a click that arrives after this screen is gone
  // does nothing.
  eng::Handle<UIDailyChallenge> self = this;
  month->SetClickPlayCallback([self](int32_t page, int32_t monthNumber, int32_t date, int32_t id) {
    if (self) self->PlayDailyChallenge(page, monthNumber, date, id);
  });
}

void UIDailyChallenge::BeforeShow() {
  ReadCalendarPages();  // the month may have moved on since the last time
  UpdateCoinsNum();
  // Today's month need not be the last page: a fresh window runs from January to December, so in
  // March this finds page 2. If no page matches, the page shown last stays current.
  const int32_t page = FirstPageOfMonth(mCalendarMonths, eng::LocalClock::Today().month);
  if (page >= 0) mCurrentCalendarPage = page;
  UpdateCalendar(mCurrentCalendarPage);
}

void UIDailyChallenge::UpdateCoinsNum() {
  if (mCoin) mCoin->SetText(std::to_string(Context().User()->GetDataUser().coins));
}

void UIDailyChallenge::UpdateCalendar(int32_t index) {
  // An index outside either list leaves the display untouched; the two lists are parallel, so one
  // index must be valid in both.
  if (!PageInRange(mCalendarMonths, index) || !PageInRange(mCalendarYears, index)) return;
  const size_t i = static_cast<size_t>(index);
  if (mCalendarMonth && i < mCalendarMonthNames.size()) mCalendarMonth->SetText(mCalendarMonthNames[i]);
  if (UIDailyChallengeCalendarMonthItem* month = mCalendarMonthItem.Get())
    month->UpdateData(index, mCalendarYears[i], mCalendarMonths[i]);
  UpdateMonthCompleteProgress(index);
  UpdatePageButton(index);
}

// Fill for completed out of days: 3 of 30 gives 0.1 + 0.02 = 0.12, while 0 of 30 stays at 0
// without the bonus. A full month gives 1.02, as nothing is clamped here. The test on days avoids
// dividing by zero.
float UIDailyChallenge::MonthProgressFill(int32_t completed, int32_t days) {
  if (days <= 0) return 0;
  float fill = static_cast<float>(completed) / static_cast<float>(days);
  if (completed > 0) fill += kStartedMonthBonus;
  return fill;
}

void UIDailyChallenge::UpdateMonthCompleteProgress(int32_t index) {
  if (!PageInRange(mCalendarMonths, index) || !PageInRange(mCalendarYears, index)) return;
  const size_t i = static_cast<size_t>(index);
  const int32_t days = DataCalendar::GetDaysOfMonth(mCalendarYears[i], mCalendarMonths[i]);
  if (mMonthDateMax) mMonthDateMax->SetText(std::to_string(days));
  const std::vector<int32_t>& flags = Context().Calendar()->GetDates(index);
  // Counts flags equal to 1, the same test GetDateComplete uses for a completed day.
  const auto completed = static_cast<int32_t>(std::count(flags.begin(), flags.end(), 1));
  if (mMonthCompleteProgress) mMonthCompleteProgress->SetFillAmount(MonthProgressFill(completed, days));
}

void UIDailyChallenge::UpdatePageButton(int32_t index) {
  if (mLastPage) mLastPage->SetActive(index > 0);
  // Index 10 is the last one with a page after it, so the button disappears on page 11.
  if (mNextPage) mNextPage->SetActive(index <= kCalendarPages - 2);
}

void UIDailyChallenge::LastPage() {
  if (mCurrentCalendarPage <= 0) return;
  --mCurrentCalendarPage;
  UpdateCalendar(mCurrentCalendarPage);
}

void UIDailyChallenge::NextPage() {
  // The same limit as in UpdatePageButton: page 10 may step to 11, and page 11 stays.
  if (mCurrentCalendarPage > kCalendarPages - 2) return;
  ++mCurrentCalendarPage;
  UpdateCalendar(mCurrentCalendarPage);
}

void UIDailyChallenge::PlayDailyChallenge(int32_t calendarPageIndex, int32_t month, int32_t date, int32_t id) {
  UIControl* control = Controller();
  if (!control) return;
  // Looked up before the controller is touched, so a day whose level cannot be played leaves the
  // earlier selection in place.
  std::optional<DataLevelManager::PlayableLevel> level = Context().Levels()->FindPlayableLevel(id);
  if (!level) {
    control->ShowLevelUnavailable();
    return;
  }
  control->mDailyChallengeCalendarPageIndex = calendarPageIndex;
  control->mDailyChallengeMonth = month;
  control->mDailyChallengeDate = date;
  control->mDailyChallengeId = id;
  // Only the level's texts are handed on; the decoded layout served here as proof that the level
  // can be played.
  control->mChallengeLevel = std::move(level->level);
  PlayScreen* game = ChallengePlayScreen();
  if (!game) {
    eng::Log::Error("The daily challenge cannot start: there is no challenge game screen");
    return;
  }
  SetSonDialog(game);
  Close(true);
}

std::vector<std::string> UIDailyChallenge::GetMonthName(const std::vector<int32_t>& monthsIndex) {
  std::vector<std::string> names;
  // One name for each month in the same order, which lets UpdateCalendar use a page index for
  // names too.
  for (int32_t month : monthsIndex) names.push_back(UIDailyChallengeCalendarMonthItem::GetMonthName(month));
  return names;
}

}  // namespace game
