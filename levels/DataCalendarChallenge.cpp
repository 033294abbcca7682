/*
 * Keeps the calendar record in step with the local date and saves it after changing it. Init loads
 * or creates the record, mends it, rolls it on to today and writes it back; RollToToday repeats
 * the roll while the game runs. Looking up a day and completing one share the same bounds check,
 * so a page or day that does not exist never indexes the flags.
 */
#include "levels/DataCalendarChallenge.h"

#include <string>

#include "engine/services/LocalClock.h"
#include "engine/services/Log.h"

namespace game {

namespace {

bool DayOnPage(const DataCalendar& calendar, int32_t calendarIndex, int32_t date) {
  return calendarIndex >= 0 && static_cast<size_t>(calendarIndex) < calendar.dateReward.size() && date >= 1 &&
         static_cast<size_t>(date) <= calendar.dateReward[static_cast<size_t>(calendarIndex)].size();
}

}  // namespace

void DataCalendarChallenge::Init() {
  GameSaveData* store = GameSaveData::Instance();
  // Read before the record is loaded and mended, so that KeepDamaged below can store the text as
  // it was.
  const std::string stored = store->GetData(DataCalendarName);
  std::optional<DataCalendar> loaded = store->LoadOrForget<DataCalendar>(DataCalendarName, "DataCalendar cannot be read: ");
  std::vector<std::string> faults;
  if (loaded) {
    loaded->Repair(faults);
    for (const std::string& fault : faults) eng::Log::Warning("DataCalendar mended: " + fault);
    dataCalendar = std::move(*loaded);
  } else {
    dataCalendar = DataCalendar(0);
  }
  std::vector<std::string> redated;
  dataCalendar.CheckUpdateMonths(&redated);
  LogRedated(redated);
  // A record changed by anything but the usual roll forward leaves its stored text beside it
  // (one that could not be read at all was kept when it was read).
  if (loaded && (!faults.empty() || !redated.empty())) GameSaveData::KeepDamaged(DataCalendarName, stored);
  Save();
}

void DataCalendarChallenge::LogRedated(const std::vector<std::string>& redated) {
  if (redated.empty()) return;
  std::string pages;
  for (const std::string& page : redated) pages += (pages.empty() ? "" : ", ") + page;
  eng::Log::Warning("DataCalendar: pages dated after today are re-dated into the twelve months ending with today's: " +
                    pages);
}

void DataCalendarChallenge::Save() { GameSaveData::Instance()->Save(DataCalendarName, dataCalendar); }

void DataCalendarChallenge::RollToToday() {
  // CheckUpdateMonths changes the pages in place, so the old dates and flags are serialised first;
  // afterwards KeepDamaged would have nothing earlier to keep.
  const std::string before = Json(dataCalendar).dump();
  std::vector<std::string> redated;
  // GetTodayChallenge comes through here on each call; returning when nothing changed spares a
  // save each time.
  if (!dataCalendar.CheckUpdateMonths(&redated)) return;
  LogRedated(redated);
  if (!redated.empty()) GameSaveData::KeepDamaged(DataCalendarName, before);
  eng::Log::Info("DataCalendar: the month moved on; the window now ends with " +
                 std::to_string(dataCalendar.years.back()) + "-" + std::to_string(dataCalendar.months.back()));
  Save();
}

const std::vector<int32_t>& DataCalendarChallenge::GetDates(int32_t calendarIndex) const {
  // Static because a reference is returned: a local empty list would be gone before the caller
  // could read it.
  static const std::vector<int32_t> kNoDays;
  if (calendarIndex < 0 || static_cast<size_t>(calendarIndex) >= dataCalendar.dateReward.size()) return kNoDays;
  return dataCalendar.dateReward[static_cast<size_t>(calendarIndex)];
}

bool DataCalendarChallenge::GetDateComplete(int32_t calendarIndex, int32_t date) const {
  // DayOnPage has to be tested first: date 0 would turn into index -1, a huge size_t.
  return DayOnPage(dataCalendar, calendarIndex, date) && GetDates(calendarIndex)[static_cast<size_t>(date - 1)] == 1;
}

void DataCalendarChallenge::CompleteDate(int32_t calendarIndex, int32_t date) {
  if (!DayOnPage(dataCalendar, calendarIndex, date)) {
    eng::Log::Error("CompleteDate: no day " + std::to_string(date) + " on calendar page " +
                    std::to_string(calendarIndex));
    return;
  }
  // Day 31 is entry 30. Completing a day twice just writes 1 again.
  dataCalendar.dateReward[static_cast<size_t>(calendarIndex)][static_cast<size_t>(date - 1)] = 1;
  Save();
}

bool DataCalendarChallenge::GetTodayChallenge() {
  RollToToday();
  const eng::CivilDate today = eng::LocalClock::Today();
  // The roll above guarantees a page for today's month, and as each month appears once, the month
  // alone picks the page.
  const int32_t page = FirstPageOfMonth(dataCalendar.months, today.month);
  if (page < 0 || !DayOnPage(dataCalendar, page, today.day)) return false;
  return !GetDateComplete(page, today.day);
}

}  // namespace game
