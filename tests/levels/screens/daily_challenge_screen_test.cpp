/*
 * Runs the app through the daily challenge calendar and checks what a player would see: the month
 * grid, the looks of the day cells, selection, the play panel, paging, coins and the way into a
 * level. The first fixture fixes the date and the save, and Open starts the app and walks from
 * home to the calendar. The second puts a level store with known ids in place before that walk.
 * Completed days go into the save before the app starts, while taps and page turns come after
 * Open, because the accessors read the live screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/services/LocalClock.h"
#include "engine/services/LogCapture.h"
#include "challenge/UIGameChallenge.h"
#include "levels/DataCalendarChallenge.h"
#include "levels/DataLevelManager.h"
#include "levels/screens/UIDailyChallenge.h"
#include "levels/screens/UIDailyChallengeCalendarDateItem.h"
#include "levels/screens/UIDailyChallengeCalendarMonthItem.h"
#include "levels/screens/UIDailyChallengeCalendarWeekItem.h"
#include "save/DataUser.h"
#include "tests/support/AppHarness.h"
#include "tests/support/LevelStoreFile.h"
#include "tests/support/TempDir.h"
#include "ui/UITips.h"

namespace {

using eng::CivilDate;
using game::UIDailyChallenge;
using game::UIDailyChallengeCalendarDateItem;
using game::UIDailyChallengeCalendarMonthItem;

// An empty handle counts as not shown, so a true result also proves that the object exists.
bool Shown(const eng::Handle<eng::GameObject>& object) { return object && object->activeInHierarchy(); }

/// The app started on a fixed day, with the calendar screen opened from the home screen's
/// Daily Challenge button.
struct DailyChallengeScreenTest : ::testing::Test {
  explicit DailyChallengeScreenTest(CivilDate today = {2025, 3, 15}) : clock(today) {}

  /// Marks days completed in the saved calendar before the app starts (the window is this
  /// year's January to December, so page = month - 1).
  void CompleteBeforeStart(std::initializer_list<CivilDate> days) {
    // The scene lives for this call alone and is gone before the harness is made, so the days have
    // to reach the app through the save. 3 March becomes CompleteDate(2, 3): the page counts from
    // 0, the day from 1.
    eng::Scene scene;
    auto* calendar = game::DataCalendarChallenge::Instance();
    for (CivilDate d : days) calendar->CompleteDate(d.month - 1, d.day);
  }
  /// Starts the app (unless made already) and opens the calendar through the home screen's button.
  void Open() {
    // A harness made earlier is kept, which lets a test swap the level database or look at home
    // first.
    if (!app) app = std::make_unique<testsupport::AppHarness>(save);
    // A fatal assertion in this helper returns from Open alone; the calling test still goes on to
    // its next line.
    ASSERT_TRUE(app->StartToHome());
    eng::Transform* button = app->control().uiHome->transform().Find("Menu/DailyChallenge");
    ASSERT_NE(button, nullptr);
    app->Tap(*button);
    // screen() is tested before IsShow because its handle may be empty. Waiting for home to hide
    // as well means that the change of screens is over.
    ASSERT_TRUE(app->RunUntil([&] { return screen() && screen()->IsShow() && !app->control().uiHome->IsShow(); }, 120));
    app->Frames(30);  // its entry animation
  }
  UIDailyChallenge* screen() { return app->control().uiDailyChallenge.Get(); }
  // Dereferences without a check, so it needs a screen that Open has brought up. Cell, Day and
  // Selected depend on it too.
  UIDailyChallengeCalendarMonthItem& month() { return *screen()->mCalendarMonthItem; }
  UIDailyChallengeCalendarDateItem& Cell(int index) { return *month().mDateOfMonthItems[static_cast<size_t>(index)]; }
  /// The cell showing day `day` of the page on screen.
  UIDailyChallengeCalendarDateItem& Day(int day) {
    // The grid has 42 cells for at most 31 days, so blank cells are ruled out before a date is
    // compared. In March 2025 day 1 sits in cell 6, which puts day 15 in cell 20.
    for (auto& cell : month().mDateOfMonthItems)
      if (Shown(cell->mContent) && cell->GetDate() == day) return *cell;
    // The failure is recorded without stopping, and a real cell is returned so that the caller's
    // reference stays valid.
    ADD_FAILURE() << "no cell shows day " << day;
    return Cell(0);
  }
  // Aims at the arrived part of the cell; a day still to come shows mNotArrived in its place.
  void TapDay(int day) { app->Tap(Day(day).mArrived->transform()); }
  UIDailyChallengeCalendarDateItem* Selected() { return month().mSelectedPlayDate.Get(); }

  // Members are destroyed in reverse order, so the app goes first, while the fixed clock and the
  // save still exist. Keep app last.
  testsupport::SaveSandbox save;
  eng::ScopedLocalClock clock;
  std::unique_ptr<testsupport::AppHarness> app;
};

TEST_F(DailyChallengeScreenTest, GridOfEveryMonthStartsOnItsWeekday) {
  // The screen opens on the month of the clock's date, so a day in December gives page 11. The
  // clock has to move before Open for that.
  clock.SetDate({2025, 12, 20});
  Open();
  // First weekdays of 2025 (Sunday 0): every weekday occurs.
  const int firstWeekday[12] = {3, 6, 6, 2, 4, 0, 2, 5, 1, 3, 6, 1};
  const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  ASSERT_EQ(screen()->mCurrentCalendarPage, 11);
  // Going back by direct calls and forward by taps takes the page counter through both routes.
  for (int i = 0; i < 11; ++i) screen()->LastPage();
  ASSERT_EQ(screen()->mCurrentCalendarPage, 0);
  ASSERT_EQ(month().mDateOfWeekItems.size(), 7u);
  EXPECT_EQ(month().mDateOfWeekItems[0]->mText->text, "Sun");
  EXPECT_EQ(month().mDateOfWeekItems[6]->mText->text, "Sat");
  ASSERT_EQ(month().mDateOfMonthItems.size(), 42u);
  for (int page = 0; page < 12; ++page) {
    if (page > 0) app->Tap(screen()->mNextPage.Get());
    ASSERT_EQ(screen()->mCurrentCalendarPage, page);
    EXPECT_EQ(screen()->mCalendarMonth->text, UIDailyChallengeCalendarMonthItem::GetMonthName(page + 1));
    EXPECT_EQ(screen()->mMonthDateMax->text, std::to_string(days[page]));
    const int s = firstWeekday[page];
    // For March, s is 6 and the month has 31 days: cells 6 to 36 hold the days and the other
    // eleven are blank. Cell 36 gives 36 - 6 + 1 = 31.
    for (int cell = 0; cell < 42; ++cell) {
      const bool inMonth = cell >= s && cell < s + days[page];
      ASSERT_EQ(Shown(Cell(cell).mContent), inMonth) << "page " << page << " cell " << cell;
      if (inMonth) {
        EXPECT_EQ(Cell(cell).GetDate(), cell - s + 1);
      }
    }
    // A 31-day month from a Friday or Saturday, or a 30-day month from a Saturday, needs a sixth week.
    const bool sixWeeks = s + days[page] > 35;
    // Compares the two tables above with each other rather than with the screen. March sums to 37,
    // August and November to 36, and the remaining months stay at 35 or below.
    EXPECT_EQ(sixWeeks, (days[page] == 31 && s >= 5) || (days[page] == 30 && s == 6)) << page;
  }
  // The grid lays the weekday headers over the days, seven to a row.
  auto centre = [](eng::Transform& t) { return t.TransformPoint(t.LocalRect().Center()); };
  // Compared in world space, with y growing upwards. The December page is up here and starts in
  // cell 1, so cell 0 is blank, yet its transform must still hold its place in the first column.
  EXPECT_NEAR(centre(month().mDateOfWeekItems[3]->transform()).x, centre(Cell(3).transform()).x, 0.01f);
  EXPECT_GT(centre(month().mDateOfWeekItems[3]->transform()).y, centre(Cell(3).transform()).y);
  EXPECT_NEAR(centre(Cell(7).transform()).x, centre(Cell(0).transform()).x, 0.01f);
}

TEST_F(DailyChallengeScreenTest, DoneTodayPastAndFutureDaysLookApart) {
  CompleteBeforeStart({{2025, 3, 3}});
  Open();
  ASSERT_EQ(screen()->mCurrentCalendarPage, 2);
  UIDailyChallengeCalendarDateItem& done = Day(3);
  // Completion wins over age: 3 March lies before today, but the cell drops the past-day look once
  // the day is done.
  EXPECT_TRUE(Shown(done.mFinishDay));
  EXPECT_FALSE(Shown(done.mPastDay) || Shown(done.mToday) || Shown(done.mUnfinishDay));
  UIDailyChallengeCalendarDateItem& past = Day(14);
  // An uncompleted past day has three parts on at once, so a change to one of them must not switch
  // off the others.
  EXPECT_TRUE(Shown(past.mPastDay) && Shown(past.mUnfinishDay) && Shown(past.mPlayableDay));
  EXPECT_FALSE(Shown(past.mToday) || Shown(past.mFinishDay) || Shown(past.mNotArrived));
  UIDailyChallengeCalendarDateItem& today = Day(15);
  EXPECT_TRUE(today.isToday());
  EXPECT_TRUE(Shown(today.mToday) && Shown(today.mSelected));
  EXPECT_FALSE(Shown(today.mPastDay));
  UIDailyChallengeCalendarDateItem& future = Day(16);
  // mNotArrived and mArrived stand in for each other, which decides where a test has to tap a day.
  EXPECT_TRUE(Shown(future.mNotArrived));
  EXPECT_FALSE(Shown(future.mArrived));
  EXPECT_FALSE(Shown(Day(1).mUnplayableDay));
  // The cell carries a list of labels, and the date has to be right in all of them, whichever is
  // visible.
  for (const auto& label : done.mText) EXPECT_EQ(label->text, "3");
  // Today, not completed, opens selected with the play button ready.
  EXPECT_EQ(Selected(), &today);
  // The mode object says which action the panel offers; inside it either the button or its greyed
  // mask is up.
  EXPECT_TRUE(Shown(month().mPlay) && Shown(month().mPlayButton));
  EXPECT_FALSE(Shown(month().mPlayButtonMask) || Shown(month().mVideoPlay) || Shown(month().mReplay));
}

TEST_F(DailyChallengeScreenTest, TapsSelectAndDeselectAndChooseThePanelMode) {
  CompleteBeforeStart({{2025, 3, 3}});
  Open();
  // The member pointers let one loop check all three modes: mode must be shown, button is the part
  // expected to be up and mask the part expected to be hidden.
  struct Step {
    int day;
    int selected;  // the day selected afterwards, 0 for none
    eng::Handle<eng::GameObject> UIDailyChallengeCalendarMonthItem::*mode;
    eng::Handle<eng::GameObject> UIDailyChallengeCalendarMonthItem::*button;
    eng::Handle<eng::GameObject> UIDailyChallengeCalendarMonthItem::*mask;
  };
  using M = UIDailyChallengeCalendarMonthItem;
  // The rows run in order on one screen, each starting from the selection the row before it left.
  // The second row swaps button and mask, because a deselected day keeps its mode but greys it.
  // The last row repeats the expectations of the fourth, as a tap on day 20 leaves day 15
  // selected.
  const Step steps[] = {
      {14, 14, &M::mVideoPlay, &M::mVideoPlayButton, &M::mVideoPlayButtonMask},  // a past day: the video mode
      {14, 0, &M::mVideoPlay, &M::mVideoPlayButtonMask, &M::mVideoPlayButton},   // tapped again: deselected, masked
      {3, 3, &M::mReplay, &M::mReplayButton, &M::mReplayButtonMask},             // a completed day: replay
      {15, 15, &M::mPlay, &M::mPlayButton, &M::mPlayButtonMask},                 // today: play
      {20, 15, &M::mPlay, &M::mPlayButton, &M::mPlayButtonMask},                 // a day to come takes no tap
  };
  for (const Step& step : steps) {
    // A future day has no visible mArrived, so the tap goes to the part that is shown.
    if (Shown(Day(step.day).mArrived))
      TapDay(step.day);
    else
      app->Tap(Day(step.day).mNotArrived.Get());
    app->Frames(2);
    EXPECT_EQ(Selected() ? Selected()->GetDate() : 0, step.selected) << "tap on " << step.day;
    EXPECT_TRUE(Shown(month().*step.mode) && Shown(month().*step.button)) << "tap on " << step.day;
    EXPECT_FALSE(Shown(month().*step.mask)) << "tap on " << step.day;
    // The three booleans add up as integers, so a sum of 1 rules out both an empty panel and two
    // modes at once.
    int modesShown = Shown(month().mPlay) + Shown(month().mVideoPlay) + Shown(month().mReplay);
    EXPECT_EQ(modesShown, 1) << "tap on " << step.day;
    // The highlight must follow the selection: one cell lit when a day is selected, and none when
    // Selected() is null.
    for (auto& cell : month().mDateOfMonthItems)
      EXPECT_EQ(Shown(cell->mSelected), cell.Get() == Selected()) << "tap on " << step.day;
  }
  // Paging clears the selection; coming back selects today again.
  app->Tap(screen()->mLastPage.Get());
  EXPECT_EQ(Selected(), nullptr);
  // With no day selected the panel stays in play mode, greyed.
  EXPECT_TRUE(Shown(month().mPlayButtonMask));
  app->Tap(screen()->mNextPage.Get());
  // Compares cell addresses; Day searches the grid again, so the cell is the one showing day 15
  // after the page has been rebuilt.
  EXPECT_EQ(Selected(), &Day(15));
}

TEST_F(DailyChallengeScreenTest, APastDayWithoutAVideoShowsTheVideoUnavailableTip) {
  Open();
  TapDay(10);
  app->Tap(month().mVideoPlayButton.Get());
  app->Frames(30);
  EXPECT_TRUE(app->control().uiVideoUnavailable);
  EXPECT_TRUE(screen()->IsShow());
  // An id of 0 means that no day was started, so the tip has not let the level begin behind it.
  EXPECT_EQ(app->control().mDailyChallengeId, 0);
}

TEST_F(DailyChallengeScreenTest, ProgressBarAndPageButtons) {
  CompleteBeforeStart({{2025, 2, 1}, {2025, 2, 2}, {2025, 2, 3}, {2025, 2, 4}, {2025, 2, 5}, {2025, 2, 6}, {2025, 2, 7}});
  Open();
  EXPECT_FLOAT_EQ(screen()->mMonthCompleteProgress->fillAmount(), 0.0f) << "March: nothing completed";
  app->Tap(screen()->mLastPage.Get());
  EXPECT_EQ(screen()->mMonthDateMax->text, "28");
  // 7 / 28 is 0.25, and the expected fill lies 0.02 above it. A full month likewise gives 1.02,
  // while a month with nothing completed stays at exactly 0.
  EXPECT_NEAR(screen()->mMonthCompleteProgress->fillAmount(), 0.27f, 1e-5f);
  app->Tap(screen()->mLastPage.Get());
  EXPECT_EQ(screen()->mCurrentCalendarPage, 0);
  EXPECT_FALSE(Shown(screen()->mLastPage));
  EXPECT_TRUE(Shown(screen()->mNextPage));
  for (int i = 0; i < 11; ++i) screen()->NextPage();
  EXPECT_EQ(screen()->mCurrentCalendarPage, 11);
  EXPECT_FALSE(Shown(screen()->mNextPage));
  // A direct call, because the button is hidden on the last page. The turn past the end must leave
  // the page at 11.
  screen()->NextPage();
  EXPECT_EQ(screen()->mCurrentCalendarPage, 11);
  EXPECT_EQ(UIDailyChallenge::MonthProgressFill(31, 31), 1.02f);
}

TEST_F(DailyChallengeScreenTest, ACompletedTodayOpensUnselectedWithReplayMasked) {
  CompleteBeforeStart({{2025, 3, 15}});
  Open();
  // Unlike an open today, a completed one is not selected for the player, so a replay takes a tap
  // on the day first. The panel still shows today's mode, greyed.
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_TRUE(Shown(month().mReplay) && Shown(month().mReplayButtonMask));
  EXPECT_FALSE(Shown(month().mReplayButton) || Shown(month().mPlay) || Shown(month().mVideoPlay));
  EXPECT_FALSE(Shown(Day(15).mSelected));
  EXPECT_TRUE(Shown(Day(15).mFinishDay));
}

TEST_F(DailyChallengeScreenTest, CoinsPaidWhileTheCalendarShowsAreShownAtOnce) {
  Open();
  // The amount is copied here, so the payment below cannot change it.
  const int32_t coins = game::DataUser::Instance()->GetDataUser().coins;
  ASSERT_EQ(screen()->mCoin->text, std::to_string(coins));
  game::DataUser::Instance()->AddCoins(10);
  // No frame runs between this call and the check, so the call itself has to write the new amount.
  app->control().UpdateCionsState();
  EXPECT_EQ(screen()->mCoin->text, std::to_string(coins + 10));
}

TEST_F(DailyChallengeScreenTest, HomeMarksAnOpenChallengeAndTheBackKeyReturnsHome) {
  // The app is made here and not by Open, since home has to be checked before the calendar covers
  // it.
  app = std::make_unique<testsupport::AppHarness>(save);
  ASSERT_TRUE(app->StartToHome());
  game::UIHome& home = *app->control().uiHome;
  EXPECT_TRUE(home.mDailyChallengeTip->activeSelf());
  EXPECT_EQ(home.mDailyChallengeDate->text, "15");
  // Page 2 is March. The day is completed while the app runs, so home has to work out its mark
  // again when it returns.
  game::DataCalendarChallenge::Instance()->CompleteDate(2, 15);
  home.ShowDailyChallenge();
  ASSERT_TRUE(app->RunUntil([&] { return screen()->IsShow(); }, 120));
  app->Frames(30);
  app->PressBack();
  ASSERT_TRUE(app->RunUntil([&] { return home.IsShow() && !screen()->IsShow(); }, 120));
  app->Frames(5);
  EXPECT_FALSE(home.mDailyChallengeTip->activeSelf()) << "today is done";
}

/// A level store of 372 levels with ids 1001 to 1372, so a position in the list is not its id.
struct DailyChallengePlayTest : DailyChallengeScreenTest {
  DailyChallengePlayTest() : DailyChallengeScreenTest({2025, 3, 3}) {}
  void OpenWithLevels() {
    // The callback gives the type text and the value text of a level: nine cells, of which the
    // first has type 1 and value 5 and the rest are 0.
    testsupport::WriteLevelStore(dir.Path() / "levels.db", 1001, 372, [](int) {
      return std::pair<std::string, std::string>{"1;0;0;0;0;0;0;0;0", "5;0;0;0;0;0;0;0;0"};
    });
    app = std::make_unique<testsupport::AppHarness>(save);
    // This has to come after the harness is made and before Open, which starts the app with
    // whatever database is set here.
    app->control().dbLevelManager = game::sql::Database::Open(dir.Path() / "levels.db", game::sql::OpenMode::ReadOnly);
    Open();
  }
  testsupport::TempDir dir;
};

TEST_F(DailyChallengePlayTest, PlayingADayStoresTheDayAndTheLevelAtItsPosition) {
  OpenWithLevels();
  app->Tap(month().mPlayButton.Get());
  EXPECT_EQ(app->control().mDailyChallengeCalendarPageIndex, 2);
  EXPECT_EQ(app->control().mDailyChallengeMonth, 3);
  EXPECT_EQ(app->control().mDailyChallengeDate, 3);
  // Days are numbered as if every month had 31: 3 + 31 x 2 = 65. The 65th level of a list that
  // starts at 1001 has id 1065, so using 65 as an id would find nothing.
  EXPECT_EQ(app->control().mDailyChallengeId, 65);
  EXPECT_EQ(app->control().mChallengeLevel.level_id, 1065);
  EXPECT_TRUE(app->RunUntil([&] { return app->control().uiGameChallenge->IsShow() && !screen()->IsShow(); }, 120));
  // The game keeps the calendar as its parent.
  EXPECT_EQ(app->control().uiGameChallenge->parentDialog.Get(), screen());
}

TEST_F(DailyChallengeScreenTest, WithoutLevelsTheDayShowsTheLevelUnavailableTip) {
  testsupport::TempDir dir;
  app = std::make_unique<testsupport::AppHarness>(save);
  // The create mode makes a new database with no levels in it.
  app->control().dbLevelManager = game::sql::Database::Open(dir.Path() / "empty.db", game::sql::OpenMode::ReadWriteCreate);
  Open();
  app->Tap(month().mPlayButton.Get());
  app->Frames(30);
  EXPECT_TRUE(app->control().uiLevelUnavailable);
  EXPECT_TRUE(screen()->IsShow());
  EXPECT_EQ(app->control().mDailyChallengeId, 0);
  // A past day says so before any video is offered.
  app->control().uiLevelUnavailable->Close(false);
  app->Frames(2);
  TapDay(10);
  app->Tap(month().mVideoPlayButton.Get());
  app->Frames(30);
  EXPECT_TRUE(app->control().uiLevelUnavailable);
  EXPECT_FALSE(app->control().uiVideoUnavailable);
  EXPECT_FALSE(app->control().uiVideoOpen);
}

}  // namespace

namespace {

/// A state of the calendar, and whether its play panel shows an active button there.
struct PanelCase {
  // Becomes the last part of the test's name, so it must be unique and consist of letters, digits
  // or underscores.
  const char* name;
  std::vector<int> completed;  // days of March completed before the app starts
  std::vector<int> taps;       // day cells tapped once the screen is up
  eng::Handle<eng::GameObject> UIDailyChallengeCalendarMonthItem::*mode;
  bool active;
};

// Takes 3 March as today and the 372-level store from its base, and adds GetParam.
struct PlayPanelLook : DailyChallengePlayTest, ::testing::WithParamInterface<PanelCase> {};

// The panel's button looks usable exactly when a tap on it starts the day: the greyed look takes no
// tap, the active one always does.
TEST_P(PlayPanelLook, TheButtonLooksUsableExactlyWhenATapOnItStartsTheDay) {
  const PanelCase& c = GetParam();
  std::vector<CivilDate> days;
  for (int day : c.completed) days.push_back({2025, 3, day});
  // Each call opens and ends its own scene, so the completed days build up in the save.
  for (CivilDate d : days) CompleteBeforeStart({d});
  OpenWithLevels();
  for (int day : c.taps) {
    TapDay(day);
    app->Frames(2);
  }
  using M = UIDailyChallengeCalendarMonthItem;
  // Maps a mode to its two looks: the active button first, the greyed mask second.
  const std::pair<eng::Handle<eng::GameObject> M::*, std::pair<eng::Handle<eng::GameObject> M::*, eng::Handle<eng::GameObject> M::*>>
      modes[] = {{&M::mPlay, {&M::mPlayButton, &M::mPlayButtonMask}},
                 {&M::mVideoPlay, {&M::mVideoPlayButton, &M::mVideoPlayButtonMask}},
                 {&M::mReplay, {&M::mReplayButton, &M::mReplayButtonMask}}};
  for (const auto& [mode, parts] : modes) {
    // Member pointers are equal when they name the same field, so one mode must be shown and the
    // other two hidden.
    ASSERT_EQ(Shown(month().*mode), mode == c.mode);
    if (mode != c.mode) continue;
    EXPECT_EQ(Shown(month().*parts.first), c.active) << "the active look";
    EXPECT_EQ(Shown(month().*parts.second), !c.active) << "the greyed look";
  }
  // The tap goes to the panel and not to a button, so the same tap tries the active and the greyed
  // look.
  eng::Transform* panel = month().transform().Find("PlayPanel");
  ASSERT_NE(panel, nullptr);
  app->Tap(*panel);
  app->Frames(30);
  // A started day leaves its number here: 3 + 62 = 65 for today, 1 + 62 = 63 for 1 March. It stays
  // 0 when the tap did nothing.
  EXPECT_EQ(app->control().mDailyChallengeId != 0, c.active) << "a tap on the panel started the day";
}

using M = UIDailyChallengeCalendarMonthItem;
// The same taps mean different things by starting state. A completed today opens unselected, so
// one tap selects it and a second clears it; an open today starts selected, so one tap already
// clears it.
INSTANTIATE_TEST_SUITE_P(
    Calendar, PlayPanelLook,
    ::testing::Values(PanelCase{"CompletedTodayAsItOpens", {3}, {}, &M::mReplay, false},
                      PanelCase{"CompletedTodayTapped", {3}, {3}, &M::mReplay, true},
                      PanelCase{"CompletedTodayTappedTwice", {3}, {3, 3}, &M::mReplay, false},
                      PanelCase{"CompletedPastDayTapped", {1}, {1}, &M::mReplay, true},
                      PanelCase{"TodayAsItOpens", {}, {}, &M::mPlay, true},
                      PanelCase{"TodayTappedOff", {}, {3}, &M::mPlay, false},
                      PanelCase{"AFutureDayTappedKeepsToday", {}, {20}, &M::mPlay, true}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

}  // namespace
