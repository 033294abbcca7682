/*
 * Builds the grid, refills it for each month shown, and turns the selected day into a request to
 * play. A cell reports its toggle to UpdateSelectedPlay, which keeps at most one day in
 * mSelectedPlayDate and sets the play panel to match. Play reads that day and either hands it
 * straight to mClickPlayCallback or asks for a video first. SetData has to come before UpdateData,
 * which only fills cells that already exist, and both callbacks are to be set before days are
 * selected or played.
 */
#include "levels/screens/UIDailyChallengeCalendarMonthItem.h"

#include "ads/AdSdk.h"
#include "engine/services/LocalClock.h"
#include "engine/services/Log.h"
#include "engine/ui/GridLayout.h"
#include "levels/DataCalendar.h"
#include "levels/DataCalendarChallenge.h"
#include "levels/DataLevelManager.h"
#include "levels/screens/UIDailyChallengeCalendarDateItem.h"
#include "levels/screens/UIDailyChallengeCalendarWeekItem.h"
#include "ui/GameContext.h"
#include "ui/UIControl.h"
#include "ui/UIDialog.h"

namespace game {

namespace {

constexpr std::array<const char*, 12> kMonthNames{"January", "February", "March",     "April",   "May",      "June",
                                                  "July",    "August",   "September", "October", "November", "December"};

void Show(const eng::Handle<eng::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// Months count from 1, so 1 gives January and 12 gives December; 0 or 13 gives an empty string.
std::string UIDailyChallengeCalendarMonthItem::GetMonthName(int32_t monthIndex) {
  if (monthIndex < 1 || monthIndex > 12) return "";
  return kMonthNames[static_cast<size_t>(monthIndex - 1)];
}

// Appends to both lists, so it is meant to run once per item. A missing weekday header is skipped,
// but a missing day cell ends the build before the grid is arranged.
void UIDailyChallengeCalendarMonthItem::CreateCalendarDateItems() {
  eng::GameObject* parent = mDateItemParent ? mDateItemParent.Get() : gameObject();
  for (const char* name : kWeekNames) {
    if (UIDailyChallengeCalendarWeekItem* week = UIDailyChallengeCalendarWeekItem::Create(parent)) {
      week->SetWeekText(name);
      mDateOfWeekItems.push_back(week);
    }
  }
  eng::Handle<UIDailyChallengeCalendarMonthItem> self = this;
  for (int i = 0; i < kDayCells; ++i) {
    UIDailyChallengeCalendarDateItem* date = UIDailyChallengeCalendarDateItem::Create(parent);
    if (!date) {
      eng::Log::Error("The calendar cannot make its day cells: no template " +
                      std::string(UIDailyChallengeCalendarDateItem::kTemplate));
      return;
    }
    // The cell's callback holds a handle rather than a raw this, so a tap after the month item is
    // gone does nothing.
    date->SetSelectCallback([self](bool select, UIDailyChallengeCalendarDateItem* cell) {
      if (self) self->UpdateSelectedPlay(select, cell);
    });
    mDateOfMonthItems.push_back(date);
  }
  if (auto* grid = parent->GetComponent<eng::GridLayoutGroup>()) grid->Arrange();
}

void UIDailyChallengeCalendarMonthItem::UpdateData(int32_t calendarPageIndex, int32_t year, int32_t month) {
  eng::Log::Info(std::to_string(year) + "-" + std::to_string(month));
  // Closed before the cells are rewritten, because the closing report still reads the old page and
  // date from the selected cell.
  CloseSelectedPlay();
  const int first = eng::WeekdayOf({year, month, 1});
  const int days = DataCalendar::GetDaysOfMonth(year, month);
  const std::vector<int32_t>& flags = UIDialog::ContextOf(gameObject()).Calendar()->GetDates(calendarPageIndex);
  for (int cell = 0; cell < static_cast<int>(mDateOfMonthItems.size()); ++cell) {
    UIDailyChallengeCalendarDateItem* item = mDateOfMonthItems[static_cast<size_t>(cell)].Get();
    if (!item) continue;
    // With first = 3, cell 3 is date 1 and a 31-day month ends at cell 33; cells 0 to 2 and 34 to
    // 41 are hidden.
    const int date = cell - first + 1;
    if (date < 1 || date > days) {
      item->SetActive(false);
      continue;
    }
    item->SetActive(true);
    // A flag list shorter than the month leaves the remaining days uncompleted.
    const bool finish = static_cast<size_t>(date) <= flags.size() && flags[static_cast<size_t>(date - 1)] == 1;
    item->UpdateState(calendarPageIndex, year, month, date, finish);
  }
}

UIDailyChallengeCalendarMonthItem::Mode UIDailyChallengeCalendarMonthItem::ModeOf(
    const UIDailyChallengeCalendarDateItem& date) {
  // Completion is tested first, so today's day, once completed, is a replay.
  if (date.GetFinishState()) return Mode::Replay;
  return date.isToday() ? Mode::Play : Mode::VideoPlay;
}

void UIDailyChallengeCalendarMonthItem::ShowMode(Mode mode, bool active) {
  Show(mPlay, mode == Mode::Play);
  Show(mVideoPlay, mode == Mode::VideoPlay);
  Show(mReplay, mode == Mode::Replay);
  const eng::Handle<eng::GameObject>& button =
      mode == Mode::Play ? mPlayButton : mode == Mode::VideoPlay ? mVideoPlayButton : mReplayButton;
  const eng::Handle<eng::GameObject>& mask =
      mode == Mode::Play ? mPlayButtonMask : mode == Mode::VideoPlay ? mVideoPlayButtonMask : mReplayButtonMask;
  Show(button, active);
  Show(mask, !active);
}

// The old day is closed before the new one is stored. Going from day 5 to day 9,
// mSelectedPlayRewardCallback gets 5 with false, then 9 with true; tapping day 9 again only closes
// it.
void UIDailyChallengeCalendarMonthItem::UpdateSelectedPlay(bool select, UIDailyChallengeCalendarDateItem* date) {
  CloseSelectedPlay();
  if (!select || !date) return;
  mSelectedPlayDate = date;
  mSelectedPlayRewardCallback(date->GetCalendarPageIndex(), date->GetDate(), true);
  ShowMode(ModeOf(*date), true);
}

// The panel keeps the closed day's mode and swaps its button for the mask. With no day selected
// nothing is reported.
void UIDailyChallengeCalendarMonthItem::CloseSelectedPlay() {
  UIDailyChallengeCalendarDateItem* date = mSelectedPlayDate.Get();
  if (!date) return;
  date->CloseSelect();
  mSelectedPlayRewardCallback(date->GetCalendarPageIndex(), date->GetDate(), false);
  ShowMode(ModeOf(*date), false);
  mSelectedPlayDate = nullptr;
}

void UIDailyChallengeCalendarMonthItem::Play() {
  UIDailyChallengeCalendarDateItem* date = mSelectedPlayDate.Get();
  if (!date) return;  // the panel's buttons exist only while a day is selected
  eng::Log::Info("mSelectedPlayDate = " + std::to_string(date->GetYear()) + "-" + std::to_string(date->GetMonth()) +
                 "-" + std::to_string(date->GetDate()));
  const int32_t page = date->GetCalendarPageIndex(), month = date->GetMonth(), day = date->GetDate();
  // Only an uncompleted day other than today goes on to the video.
  if (date->isToday() || date->GetFinishState()) {
    PlayDay(page, month, day);
    return;
  }
  UIControl* control = UIDialog::ControllerOf(gameObject());
  if (!control) return;
  const GameContext& context = UIDialog::ContextOf(gameObject());
  // A level that cannot be played is told before a video is spent on it.
  if (!context.Levels()->FindPlayableLevel(DailyLevelId(month, day))) {
    control->ShowLevelUnavailable();
    return;
  }
  if (!context.Ads()->IsVideoReady()) {
    control->ShowVideoUnavailable();
    return;
  }
  // The day is kept by value: cells are reused for every month shown.
  eng::Handle<UIDailyChallengeCalendarMonthItem> self = this;
  control->ShowVideoToPay([self, page, month, day] {
    if (self) self->PlayDay(page, month, day);
  });
}

void UIDailyChallengeCalendarMonthItem::PlayDay(int32_t calendarPageIndex, int32_t month, int32_t date) {
  const int32_t id = DailyLevelId(month, date);
  eng::Log::Info("DailyLevelId = " + std::to_string(id));
  mClickPlayCallback(calendarPageIndex, month, date, id);
}

}  // namespace game
