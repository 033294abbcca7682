#include "levels/DataCalendar.h"

#include <algorithm>
#include <numeric>

#include "engine/services/LocalClock.h"

namespace game {

namespace {

/// Months counted from year 0, so that (year, month) pages compare and subtract as numbers.
int64_t MonthSerial(int32_t year, int32_t month) { return int64_t{year} * 12 + (month - 1); }

struct Page {
  int32_t year = 0;
  int32_t month = 0;
  std::vector<int32_t> flags;
};

std::vector<int32_t> OpenDays(int32_t year, int32_t month) {
  return std::vector<int32_t>(static_cast<size_t>(DataCalendar::GetDaysOfMonth(year, month)), 0);
}

bool YearInRange(int32_t year) { return year >= kCalendarMinYear && year <= kCalendarMaxYear; }

}  // namespace

int32_t FirstPageOfMonth(const std::vector<int32_t>& months, int32_t month) {
  auto found = std::find(months.begin(), months.end(), month);
  return found == months.end() ? -1 : static_cast<int32_t>(found - months.begin());
}

DataCalendar::DataCalendar(int32_t /*temp*/) {
  const int32_t year = eng::LocalClock::Today().year;
  for (int32_t month = 1; month <= kCalendarPages; ++month) {
    months.push_back(month);
    years.push_back(year);
    dateReward.push_back(OpenDays(year, month));
  }
}

int32_t DataCalendar::GetDaysOfMonth(int32_t year, int32_t month) { return eng::DaysInMonth(year, month); }

bool DataCalendar::CheckUpdateMonths(std::vector<std::string>* redated) {
  const eng::CivilDate today = eng::LocalClock::Today();
  const int32_t Y = today.year, M = today.month;
  const int64_t todayDays = eng::DaysSinceEpoch(today);
  // A page twelve or more months old has been replaced by the same month of the last year.
  // Opened every month this is the page of this month a year ago; after a longer absence the
  // whole run of stale pages goes, so the window always ends with today's month.
  const int64_t newestStale = MonthSerial(Y, M) - 12;
  const size_t pages = std::min({years.size(), months.size(), dateReward.size()});
  bool changed = false;
  for (size_t i = 0; i < pages; ++i) {
    const int32_t month = months[i];
    const int32_t windowYear = month <= M ? Y : Y - 1;  // the month's year among the twelve ending with today's
    if (years[i] > Y) {
      // Dated in a year still to come: the clock was ahead when it was made. Days completed stay where they
      // are real: in the re-dated month and not after today.
      std::vector<int32_t> flags = OpenDays(windowYear, month);
      for (size_t d = 0; d < flags.size() && d < dateReward[i].size(); ++d) {
        const eng::CivilDate day{windowYear, month, static_cast<int>(d) + 1};
        if (eng::DaysSinceEpoch(day) <= todayDays) flags[d] = dateReward[i][d];
      }
      if (redated)
        redated->push_back(std::to_string(years[i]) + "-" + std::to_string(month) + " to " +
                           std::to_string(windowYear) + "-" + std::to_string(month));
      years[i] = windowYear;
      dateReward[i] = std::move(flags);
      changed = true;
    } else if (MonthSerial(years[i], month) <= newestStale) {
      years[i] = windowYear;
      dateReward[i] = OpenDays(windowYear, month);
      changed = true;
    }
  }
  return SortPages() || changed;
}

bool DataCalendar::SortPages() {
  const size_t pages = std::min({years.size(), months.size(), dateReward.size()});
  std::vector<Page> sorted;
  for (size_t i = 0; i < pages; ++i) sorted.push_back({years[i], months[i], dateReward[i]});
  auto earlier = [](const Page& a, const Page& b) {
    return MonthSerial(a.year, a.month) < MonthSerial(b.year, b.month);
  };
  if (std::is_sorted(sorted.begin(), sorted.end(), earlier)) return false;
  std::stable_sort(sorted.begin(), sorted.end(), earlier);
  for (size_t i = 0; i < pages; ++i) {
    years[i] = sorted[i].year;
    months[i] = sorted[i].month;
    dateReward[i] = std::move(sorted[i].flags);
  }
  return true;
}

void DataCalendar::Repair(std::vector<std::string>& faults) {
  // The window itself: twelve pages, every month once, years in range.
  bool windowSound = years.size() == static_cast<size_t>(kCalendarPages) && months.size() == years.size();
  if (!windowSound) faults.push_back("the window does not hold 12 pages");
  if (windowSound) {
    std::vector<int32_t> sorted = months;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int32_t> expected(kCalendarPages);
    std::iota(expected.begin(), expected.end(), 1);
    if (sorted != expected) {
      windowSound = false;
      faults.push_back("the months are not January to December once each");
    } else if (!std::all_of(years.begin(), years.end(), YearInRange)) {
      windowSound = false;
      faults.push_back("a year is out of range");
    }
  }
  if (!windowSound) {
    // A new window; the flags of any old page it still shows are kept.
    DataCalendar fresh;
    for (size_t i = 0; i < fresh.years.size(); ++i) {
      for (size_t old = 0; old < years.size() && old < months.size() && old < dateReward.size(); ++old) {
        if (years[old] == fresh.years[i] && months[old] == fresh.months[i]) {
          fresh.dateReward[i] = dateReward[old];
          break;
        }
      }
    }
    years = std::move(fresh.years);
    months = std::move(fresh.months);
    dateReward = std::move(fresh.dateReward);
  }
  if (dateReward.size() != years.size()) {
    faults.push_back("the day lists do not match the pages");
    dateReward.resize(years.size());
  }
  if (SortPages()) faults.push_back("the pages are out of order");
  // Every page: one flag per day, each 0 or 1.
  bool flagsSound = true;
  for (size_t i = 0; i < years.size(); ++i) {
    std::vector<int32_t>& flags = dateReward[i];
    const size_t days = static_cast<size_t>(GetDaysOfMonth(years[i], months[i]));
    if (flags.size() != days) {
      flags.resize(days, 0);
      flagsSound = false;
    }
    for (int32_t& flag : flags) {
      if (flag != 0 && flag != 1) {
        flag = 0;
        flagsSound = false;
      }
    }
  }
  if (!flagsSound) faults.push_back("a page's day flags were mended");
}

void to_json(Json& j, const DataCalendar& c) {
  j = Json::object();
  j["years"] = c.years;
  j["months"] = c.months;
  j["dateReward"] = c.dateReward;
}

void ReadFields(FieldReader& r, DataCalendar& c) {
  r.ReadEach("years", c.years);
  r.ReadEach("months", c.months);
  r.ReadEach("dateReward", c.dateReward);
}

}  // namespace game
