/*
 * Tests the twelve-month window of daily challenge days: how it is built, rolled forward, mended,
 * re-dated and saved, and the local clock it follows. A page is one index into three parallel
 * lists, years, months and dateReward. Pages count from 0 and days from 1, so day d of a page is
 * flag d - 1. Tests with a history put a record in the sandbox first, then set the clock and
 * create a scene, because the start is what loads and repairs the record. The pages found are then
 * compared with a run of consecutive months.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/services/LocalClock.h"
#include "engine/services/LogCapture.h"
#include "levels/DataCalendar.h"
#include "levels/DataCalendarChallenge.h"
#include "tests/support/SaveSandbox.h"

namespace {

using eng::CivilDate;
using game::DataCalendar;
using game::DataCalendarChallenge;

/// A window of twelve consecutive months starting at (year, month), with the flags given per
/// page index (others all open).
DataCalendar Window(int year, int month) {
  // A new DataCalendar already holds entries, so the lists are emptied first; otherwise the pushed
  // months would follow the default ones.
  DataCalendar c;
  c.years.clear();
  c.months.clear();
  c.dateReward.clear();
  for (int i = 0; i < 12; ++i) {
    c.years.push_back(year);
    c.months.push_back(month);
    c.dateReward.emplace_back(static_cast<size_t>(DataCalendar::GetDaysOfMonth(year, month)), 0);
    // December wraps into January of the next year: Window(2025, 3) runs from March 2025 to
    // February 2026.
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return c;
}

std::vector<std::pair<int, int>> Pages(const DataCalendar& c) {
  std::vector<std::pair<int, int>> pages;
  for (size_t i = 0; i < c.years.size(); ++i) pages.emplace_back(c.years[i], c.months[i]);
  return pages;
}

// The expected (year, month) pairs of a window, built by the same helper that makes the stored
// ones.
std::vector<std::pair<int, int>> Consecutive(int year, int month) { return Pages(Window(year, month)); }

struct CalendarTest : ::testing::Test {
  /// Runs one app start on `today`: the owner loads, rolls and saves the window.
  DataCalendar StartOn(CivilDate today) {
    clock.SetDate(today);
    eng::Scene scene;
    // Returned by value, so the caller's copy outlives the scene that is destroyed here. Tests
    // that need the live calendar create their own scene instead.
    return DataCalendarChallenge::Instance()->dataCalendar;
  }
  void Store(const DataCalendar& c) { sandbox.Put("DataCalendar", game::Json(c).dump()); }
  /// The texts of the calendar records kept as backups beside the store, oldest first.
  std::vector<std::string> KeptCopies() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(sandbox.folder())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("DataCalendar.") && name.ends_with(".corrupt")) files.push_back(entry.path());
    }
    // A directory is listed in no particular order. Sorting by path gives oldest first only as
    // long as the backup names sort by age, and the tests rely on that when they take back() as
    // the newest copy.
    std::sort(files.begin(), files.end());
    std::vector<std::string> texts;
    for (const auto& file : files) texts.push_back(testsupport::ReadFile(file));
    return texts;
  }

  testsupport::SaveSandbox sandbox;
  // The clock starts on 15 March 2025, so a test that sets no date gets the window January to
  // December 2025.
  eng::ScopedLocalClock clock{CivilDate{2025, 3, 15}};
  eng::LogCapture log;
};

TEST_F(CalendarTest, FirstStartBuildsThisYearAndSavesItAtOnce) {
  DataCalendar c = StartOn({2025, 3, 15});
  EXPECT_EQ(Pages(c), Consecutive(2025, 1));
  for (size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(c.dateReward[i].size(), static_cast<size_t>(DataCalendar::GetDaysOfMonth(2025, static_cast<int>(i) + 1)));
    for (int flag : c.dateReward[i]) EXPECT_EQ(flag, 0);
  }
  const std::string saved = sandbox.OnDisk("DataCalendar");
  // rfind with position 0 can match only at the start, so this asks whether the text begins with
  // the years list. It also fixes the order of the keys in the saved record.
  EXPECT_EQ(saved.rfind(R"({"years":[2025,2025,)", 0), 0u) << saved;
  EXPECT_NE(saved.find(R"("months":[1,2,3,4,5,6,7,8,9,10,11,12],"dateReward":[[0,0,)"), std::string::npos) << saved;
}

// Each case saves a window, starts the app on a later date and checks where the window then
// begins. If today's month is already in it, nothing moves; otherwise the window shifts until
// today's month is its last page. Saved January to December 2025 and opened in March 2026, it
// becomes April 2025 to March 2026.
TEST_F(CalendarTest, RollOverHistories) {
  struct Case {
    const char* history;
    CivilDate windowStart;  // (year, month) of the saved window's first page
    CivilDate today;
    CivilDate expectedStart;
  };
  const Case cases[] = {
      {"same month again", {2025, 1, 1}, {2025, 12, 31}, {2025, 1, 1}},
      {"January of the next year", {2025, 1, 1}, {2026, 1, 10}, {2025, 2, 1}},
      {"opened every month: one page a month", {2025, 2, 1}, {2026, 2, 1}, {2025, 3, 1}},
      {"a gap of a few months", {2025, 1, 1}, {2026, 3, 5}, {2025, 4, 1}},
      {"a gap of a year and more: the window ends with today's month", {2025, 3, 1}, {2027, 2, 20}, {2026, 3, 1}},
      {"years away", {2019, 6, 1}, {2025, 9, 9}, {2024, 10, 1}},
  };
  for (const Case& c : cases) {
    DataCalendar window = Window(c.windowStart.year, c.windowStart.month);
    window.dateReward[11][0] = 1;  // the newest page's first day was played
    Store(window);
    sandbox.Reopen();
    DataCalendar after = StartOn(c.today);
    EXPECT_EQ(Pages(after), Consecutive(c.expectedStart.year, c.expectedStart.month)) << c.history;
    // The newest old page keeps its flag wherever it still is in the window.
    const int newestYear = window.years[11], newestMonth = window.months[11];
    for (size_t i = 0; i < 12; ++i) {
      const bool kept = after.years[i] == newestYear && after.months[i] == newestMonth;
      EXPECT_EQ(after.dateReward[i][0], kept ? 1 : 0) << c.history << " page " << i;
      EXPECT_EQ(after.dateReward[i].size(), static_cast<size_t>(DataCalendar::GetDaysOfMonth(after.years[i], after.months[i])))
          << c.history << " page " << i;
    }
    // The file must equal the window in memory right after the start, so a roll is not left
    // unsaved until the next completed day.
    EXPECT_EQ(sandbox.OnDisk("DataCalendar"), game::Json(after).dump()) << c.history;
  }
}

// Rolling by one month drops January 2025 and moves the rest down one page, so June goes from page
// 5 to page 4 with its flags. The new January must begin empty and not inherit the flags of the
// January that left.
TEST_F(CalendarTest, JanuaryRollKeepsTheOtherPagesFlags) {
  DataCalendar window = Window(2025, 1);
  window.dateReward[5][9] = 1;  // 10 June 2025
  Store(window);
  sandbox.Reopen();
  DataCalendar after = StartOn({2026, 1, 10});
  ASSERT_EQ(after.years[11], 2026);
  ASSERT_EQ(after.months[11], 1);
  EXPECT_EQ(after.dateReward[11], std::vector<int32_t>(31, 0));
  EXPECT_EQ(after.months[4], 6);
  EXPECT_EQ(after.dateReward[4][9], 1);
}

// Covers the century rule too: 2000 is a leap year because 400 divides it, while 2100 is not.
TEST_F(CalendarTest, FebruaryCountsLeapYears) {
  EXPECT_EQ(DataCalendar::GetDaysOfMonth(2024, 2), 29);
  EXPECT_EQ(DataCalendar::GetDaysOfMonth(2025, 2), 28);
  EXPECT_EQ(DataCalendar::GetDaysOfMonth(2000, 2), 29);
  EXPECT_EQ(DataCalendar::GetDaysOfMonth(2100, 2), 28);
  DataCalendar c = StartOn({2024, 2, 29});
  EXPECT_EQ(c.dateReward[1].size(), 29u);
}

// The level is (month - 1) * 31 + day, with 31 levels set aside for every month whatever its
// length. So 3 March is 62 + 3 = 65 and 31 December is 341 + 31 = 372, the last level. Levels for
// days that don't exist, such as 61 for 30 February, are simply not reached by a date.
TEST_F(CalendarTest, DayToLevelRule) {
  EXPECT_EQ(game::DailyLevelId(1, 1), 1);
  EXPECT_EQ(game::DailyLevelId(3, 31), 93);
  EXPECT_EQ(game::DailyLevelId(3, 3), 65);
  EXPECT_EQ(game::DailyLevelId(2, 28), 59);
  EXPECT_EQ(game::DailyLevelId(12, 31), 372);
  EXPECT_EQ(game::DailyLevelId(12, 31), game::kDailyLevelCount);
}

TEST_F(CalendarTest, CompletingTodayClosesTodaysChallengeAndIsSavedAtOnce) {
  clock.SetDate({2025, 3, 15});
  eng::Scene scene;
  DataCalendarChallenge& calendar = *DataCalendarChallenge::Instance();
  EXPECT_TRUE(calendar.GetTodayChallenge());
  // Held by reference on purpose: the completion below must show up in this same list, without
  // asking for it again.
  const std::vector<int32_t>& march = calendar.GetDates(2);
  calendar.CompleteDate(2, 15);
  EXPECT_EQ(march[14], 1) << "the page's own list, seen at once";
  EXPECT_TRUE(calendar.GetDateComplete(2, 15));
  EXPECT_FALSE(calendar.GetDateComplete(2, 14));
  EXPECT_FALSE(calendar.GetTodayChallenge());
  sandbox.Reopen();
  // Read back through the save data after a reopen, so this checks the stored record and not the
  // calendar's own memory.
  DataCalendar saved = *game::GameSaveData::Instance()->Load<DataCalendar>("DataCalendar");
  EXPECT_EQ(saved.dateReward[2][14], 1);
  // The next day is open again; the clock is read at each call.
  clock.SetDate({2025, 3, 16});
  EXPECT_TRUE(calendar.GetTodayChallenge());
}

TEST_F(CalendarTest, DaysOutsideTheWindowAreRefusedWithALogLine) {
  eng::Scene scene;
  DataCalendarChallenge& calendar = *DataCalendarChallenge::Instance();
  // Pages run from 0 to 11 and days from 1, so page 12 and day 0 are both out of range. Page 1 is
  // February.
  calendar.CompleteDate(12, 1);
  calendar.CompleteDate(1, 29);  // February 2025 has 28 days
  calendar.CompleteDate(0, 0);
  // Counted before the reads below, so the three errors belong to the three refused completions.
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 3u);
  EXPECT_FALSE(calendar.GetDateComplete(12, 1));
  // A page outside the window gives an empty list, so a caller can loop over it without checking
  // the page first.
  EXPECT_TRUE(calendar.GetDates(-1).empty());
}

// Each case damages one part of a 2025 window in which 1 March is completed, then starts the app
// on 2 May 2025. That date lies inside the window, so no roll takes place and whatever changed
// comes from the mending. The result must have twelve pages of the right length with flags of 0 or
// 1 only, and must keep 1 March wherever the damage left it readable.
TEST_F(CalendarTest, DamagedRecordsAreMendedKeepingWhatCanBeKept) {
  struct Case {
    const char* what;
    std::string json;
    int keptPage;  // page of 2025 whose first day must still read completed; -1: none
  };
  DataCalendar sound = Window(2025, 1);
  sound.dateReward[2][0] = 1;  // 1 March 2025
  // Turns the undamaged window into JSON, lets the case change that copy and returns its text. It
  // works on JSON because several of the damages, such as text or null in place of numbers, can't
  // be held by a DataCalendar.
  auto with = [&](auto change) {
    game::Json j = sound;
    change(j);
    return j.dump();
  };
  const Case cases[] = {
      {"not JSON", "{years:", -1},
      {"wrong types", R"({"years":"many","months":[],"dateReward":[]})", -1},
      {"a day list too short", with([](game::Json& j) { j["dateReward"][2] = {1, 0}; }), 2},
      {"a day list too long", with([](game::Json& j) { j["dateReward"][2].push_back(0); }), 2},
      {"flags other than 0 and 1", with([](game::Json& j) { j["dateReward"][4][0] = 7; }), 2},
      {"a month twice", with([](game::Json& j) { j["months"][5] = 3; }), 2},
      {"eleven pages", with([](game::Json& j) { j["years"].erase(j["years"].begin()); }), 2},
      {"a year far off", with([](game::Json& j) { j["years"][0] = 123456789; }), 2},
      {"day lists missing", with([](game::Json& j) { j["dateReward"] = game::Json::array(); }), -1},
      {"one page's day list unreadable", with([](game::Json& j) { j["dateReward"][4] = nullptr; }), 2},
      {"a flag that is text", with([](game::Json& j) { j["dateReward"][4][1] = "x"; }), 2},
      {"a flag past any whole number", with([](game::Json& j) { j["dateReward"][4][0] = 1e30; }), 2},
      {"a year past any whole number", with([](game::Json& j) { j["years"][5] = 1e30; }), 2},
      {"a month past any whole number", with([](game::Json& j) { j["months"][0] = -1e300; }), 2},
  };
  for (const Case& c : cases) {
    sandbox.Put("DataCalendar", c.json);
    sandbox.Reopen();
    // Cleared for each case, so a message from the previous one can't satisfy the check below.
    log.Clear();
    DataCalendar after = StartOn({2025, 5, 2});
    EXPECT_GT(log.CountAt(eng::LogLevel::Warning) + log.CountAt(eng::LogLevel::Error), 0u) << c.what;
    EXPECT_EQ(Pages(after), Consecutive(2025, 1)) << c.what;
    for (size_t i = 0; i < 12; ++i) {
      ASSERT_EQ(after.dateReward[i].size(), static_cast<size_t>(DataCalendar::GetDaysOfMonth(2025, static_cast<int>(i) + 1)))
          << c.what;
      for (int flag : after.dateReward[i]) EXPECT_TRUE(flag == 0 || flag == 1) << c.what;
    }
    EXPECT_EQ(after.dateReward[2][0], c.keptPage == 2 ? 1 : 0) << c.what;
    // Unusable flags on the May page, such as 7 or 1e30, must read as not completed and not as 1.
    EXPECT_EQ(after.dateReward[4][0], 0) << c.what;
    const std::vector<std::string> kept = KeptCopies();
    // The backup must match the damaged text byte for byte, and must be the last one by name,
    // since copies from earlier cases are still in the folder.
    EXPECT_TRUE(!kept.empty() && kept.back() == c.json) << c.what << ": the damaged text is kept beside the store";
  }
}

// A page of a year still to come (the clock was ahead when it was made) hid today's page for up to a
// year: it is re-dated into the twelve months ending with today's, keeping the days completed that are
// real there (they exist in that month and are not after today), and the old text is kept beside the store.
TEST_F(CalendarTest, PagesDatedAfterTodayAreReDatedIntoTheYearEndingWithToday) {
  struct Day {
    int page;
    int day;
  };
  struct Case {
    const char* history;
    CivilDate windowStart;
    std::vector<Day> completed;  // in the saved window
    CivilDate today;
    CivilDate expectedStart;
    std::vector<Day> kept;  // in the window after the start
  };
  // In the first case 20 December is dropped because it is after today, 15 December. In the last,
  // page 11 is February 2028 and becomes February 2026 on page 1, where day 29 doesn't exist and
  // only day 28 survives.
  const Case cases[] = {
      {"a first start with the clock in March 2027, then the real date",
       {2027, 1, 1}, {{2, 10}, {11, 10}, {11, 20}}, {2026, 12, 15}, {2026, 1, 1}, {{2, 10}, {11, 10}}},
      {"the clock set back a year", {2025, 1, 1}, {{11, 1}, {5, 20}, {5, 1}}, {2024, 6, 1}, {2023, 7, 1},
       {{5, 1}, {11, 1}}},  // December 2025 day 1 is now December 2023, page 5; June 2025 day 1 is June 2024, page 11
      {"a leap day re-dated into a year without one", {2027, 3, 1}, {{11, 29}, {11, 28}}, {2026, 12, 31}, {2026, 1, 1},
       {{1, 28}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.history);
    DataCalendar window = Window(c.windowStart.year, c.windowStart.month);
    for (const Day& d : c.completed) window.dateReward[d.page][d.day - 1] = 1;
    Store(window);
    const std::string stored = game::Json(window).dump();
    sandbox.Reopen();
    clock.SetDate(c.today);
    eng::Scene scene;
    // The live calendar is used instead of StartOn, because the checks below also ask it for
    // today's challenge.
    DataCalendarChallenge& calendar = *DataCalendarChallenge::Instance();
    const DataCalendar& after = calendar.dataCalendar;
    EXPECT_EQ(Pages(after), Consecutive(c.expectedStart.year, c.expectedStart.month));
    std::vector<std::pair<int, int>> completed;
    for (size_t i = 0; i < after.dateReward.size(); ++i)
      for (size_t d = 0; d < after.dateReward[i].size(); ++d)
        if (after.dateReward[i][d] == 1) completed.emplace_back(static_cast<int>(i), static_cast<int>(d) + 1);
    std::vector<std::pair<int, int>> expected;
    for (const Day& d : c.kept) expected.emplace_back(d.page, d.day);
    // The scan above yields pages and days in ascending order, while a case may list its kept days
    // in any order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(completed, expected);
    // Today's page is this year's, and today's challenge reads its own day.
    const int page = game::FirstPageOfMonth(calendar.GetMonths(), c.today.month);
    ASSERT_GE(page, 0);
    EXPECT_EQ(calendar.GetYears()[static_cast<size_t>(page)], c.today.year);
    // Both answers must agree: in the second case 1 June 2024 was kept as completed, so today's
    // challenge is closed, and in the other two it is open.
    EXPECT_EQ(calendar.GetTodayChallenge(), !calendar.GetDateComplete(page, c.today.day));
    EXPECT_EQ(sandbox.OnDisk("DataCalendar"), game::Json(after).dump());
    ASSERT_FALSE(KeptCopies().empty());
    EXPECT_EQ(KeptCopies().back(), stored);
  }
}

// Pages out of date order are put back in order, each with its own days; the old text is kept.
TEST_F(CalendarTest, PagesOutOfOrderAreSortedWithTheirDays) {
  DataCalendar window = Window(2025, 1);
  window.dateReward[2][0] = 1;  // 1 March
  window.dateReward[9][4] = 1;  // 5 October
  // All three lists are swapped together, so every page still has the right days for its month and
  // only the order is wrong.
  std::swap(window.years[2], window.years[9]);
  std::swap(window.months[2], window.months[9]);
  std::swap(window.dateReward[2], window.dateReward[9]);
  Store(window);
  const std::string stored = game::Json(window).dump();
  sandbox.Reopen();
  DataCalendar after = StartOn({2025, 12, 1});
  EXPECT_EQ(Pages(after), Consecutive(2025, 1));
  EXPECT_EQ(after.dateReward[2][0], 1);
  EXPECT_EQ(after.dateReward[9][4], 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "DataCalendar mended: the pages are out of order"));
  ASSERT_FALSE(KeptCopies().empty());
  EXPECT_EQ(KeptCopies().back(), stored);
}

// While the game runs, the window follows the clock: past midnight into a new month, and back when the
// clock is set back, the next question finds today's page.
TEST_F(CalendarTest, TheRunningCalendarFollowsTheClockBothWays) {
  clock.SetDate({2026, 12, 31});
  eng::Scene scene;
  DataCalendarChallenge& calendar = *DataCalendarChallenge::Instance();
  EXPECT_EQ(Pages(calendar.dataCalendar), Consecutive(2026, 1));
  clock.SetDate({2027, 1, 1}, 0);
  // The question comes before the look at the pages because asking is what makes the running
  // calendar catch up with the clock.
  EXPECT_TRUE(calendar.GetTodayChallenge());
  EXPECT_EQ(Pages(calendar.dataCalendar), Consecutive(2026, 2));
  // Page 11 is now January 2027. When the clock goes back, that month lies in the future and is
  // re-dated to January 2026, which is page 0.
  calendar.CompleteDate(11, 1);
  clock.SetDate({2026, 12, 31}, 23);
  EXPECT_TRUE(calendar.GetTodayChallenge());
  EXPECT_EQ(Pages(calendar.dataCalendar), Consecutive(2026, 1));
  EXPECT_EQ(calendar.dataCalendar.dateReward[0][0], 1) << "1 January, re-dated to 2026, is not after today";
  EXPECT_EQ(sandbox.OnDisk("DataCalendar"), game::Json(calendar.dataCalendar).dump());
}

// The shift is a fixed number of days added to the underlying clock, not a frozen date. Forty
// seconds later the underlying clock passes midnight, and the shifted date moves on too, from 28
// February to 1 March, as 2025 has no 29th.
TEST(LocalClockTest, DateShiftKeepsTheTimeOfDayAndMovesOnAtMidnight) {
  eng::ScopedLocalClock clock{eng::LocalDateTime{{2026, 12, 24}, 23, 59, 30}};
  eng::LocalClock::ShiftToDate({2025, 2, 28});
  eng::LocalDateTime now = eng::LocalClock::Now();
  EXPECT_EQ(now.date, (CivilDate{2025, 2, 28}));
  EXPECT_EQ(now.hour, 23);
  EXPECT_EQ(now.minute, 59);
  clock.Set(eng::LocalDateTime{{2026, 12, 25}, 0, 0, 10});
  EXPECT_EQ(eng::LocalClock::Today(), (CivilDate{2025, 3, 1}));
}

// Days count from 1 January 1970 as day 0, and weekdays run from 0 for Sunday to 6 for Saturday.
TEST(LocalClockTest, CalendarArithmetic) {
  EXPECT_EQ(eng::DaysSinceEpoch({1970, 1, 1}), 0);
  EXPECT_EQ(eng::DaysSinceEpoch({1970, 1, 2}), 1);
  EXPECT_EQ(eng::DateFromDaysSinceEpoch(eng::DaysSinceEpoch({2024, 2, 29})), (CivilDate{2024, 2, 29}));
  EXPECT_EQ(eng::WeekdayOf({1970, 1, 1}), 4);  // a Thursday
  EXPECT_EQ(eng::WeekdayOf({2025, 6, 1}), 0);  // a Sunday
  EXPECT_EQ(eng::WeekdayOf({2025, 2, 1}), 6);  // a Saturday
  EXPECT_EQ(eng::FormatIsoDate({2025, 3, 9}), "2025-03-09");
}

TEST(LocalClockTest, OnlyRealDaysParse) {
  EXPECT_EQ(eng::ParseIsoDate("2024-02-29"), (CivilDate{2024, 2, 29}));
  // Besides days that don't exist, these are shapes a lenient number parser would let through: a
  // sign, a trailing space, a missing zero or text after the date.
  for (const char* bad : {"2025-02-29", "2025-13-01", "2025-00-10", "2025-1-01", "25-01-01", "2025-01-01x",
                          "2025/01/01", "+025-01-01", "2025-01-3 ", ""})
    EXPECT_FALSE(eng::ParseIsoDate(bad).has_value()) << bad;
}

}  // namespace
