/*
 * Fills a day cell for one date and reports its selection. UpdateState stores the date, compares
 * it with the local day and switches the looks to match, then selects today's cell through the
 * same Select that a tap uses. Select reports each toggle through mSelectCallback, so the callback
 * has to be set before the first UpdateState.
 */
#include "levels/screens/UIDailyChallengeCalendarDateItem.h"

#include <string>

#include "engine/core/Prefabs.h"
#include "engine/services/LocalClock.h"

namespace game {

namespace {

void Show(const eng::Handle<eng::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

UIDailyChallengeCalendarDateItem* UIDailyChallengeCalendarDateItem::Create(eng::GameObject* parent) {
  eng::GameObject* g = eng::Prefabs::Instantiate(kTemplate, parent);
  if (!g) return nullptr;
  g->transform().SetLocalPosition(eng::Vec2{0, 0});
  g->transform().SetLocalScale(1.0f);
  return g->GetComponent<UIDailyChallengeCalendarDateItem>();
}

void UIDailyChallengeCalendarDateItem::UpdateState(int32_t calendarPageIndex, int32_t year, int32_t month, int32_t date,
                                                   bool finish) {
  mCalendarPageIndex = calendarPageIndex;
  mYear = year;
  mMonth = month;
  mDate = date;
  mFinish = finish;
  CloseSelect();
  for (const eng::Handle<eng::Text>& label : mText)
    if (label) label->SetText(std::to_string(date));

  const eng::CivilDate today = eng::LocalClock::Today();
  const int64_t f = eng::DaysSinceEpoch({year, month, date});
  const int64_t n = eng::DaysSinceEpoch(today);
  mIsToday = f == n;
  if (n < f) {
    Show(mArrived, false);
    Show(mNotArrived, true);
    return;
  }
  Show(mArrived, true);
  Show(mPlayableDay, true);
  Show(mNotArrived, false);
  Show(mUnplayableDay, false);
  Show(mFinishDay, finish);
  Show(mUnfinishDay, !finish);
  if (!finish) {
    Show(mToday, mIsToday);
    Show(mPastDay, !mIsToday);
  } else {
    // A completed day wears the completed mark alone.
    Show(mToday, false);
    Show(mPastDay, false);
  }
  // A completed today is toggled twice: the callback hears true, then false, so the cell ends
  // unselected while the month's play panel is left in replay mode behind its mask.
  if (mIsToday) {
    Select();
    if (finish) Select();
  }
}

void UIDailyChallengeCalendarDateItem::Select() {
  mSelect = !mSelect;
  Show(mSelected, mSelect);
  mSelectCallback(mSelect, this);
}

// Does not call mSelectCallback: the month calls this from within its own closing, and a report
// back would re-enter it.
void UIDailyChallengeCalendarDateItem::CloseSelect() {
  mSelect = false;
  Show(mSelected, false);
}

void UIDailyChallengeCalendarDateItem::SetActive(bool active) { Show(mContent, active); }

}  // namespace game
