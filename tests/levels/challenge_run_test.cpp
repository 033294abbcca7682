/*
 * Plays the daily challenge in the whole app and checks what a won, lost or repeated day does to
 * coins, calendar and screens. A test writes a level store, and a bot then taps from the home
 * screen into today's level and reports one line, which the test matches before looking at the app
 * and the save. The level store has to exist before the app harness opens it. The midnight cases
 * start the app themselves, so that the clock can change between the start and the bot's first
 * tap.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>

#include "bots/ChallengeAutoPlay.h"
#include "challenge/UIGameChallenge.h"
#include "engine/services/LocalClock.h"
#include "levels/DataCalendarChallenge.h"
#include "levels/DataLevelManager.h"
#include "levels/screens/UIDailyChallenge.h"
#include "save/DataUser.h"
#include "tests/support/AppHarness.h"
#include "tests/support/LevelStoreFile.h"
#include "tests/support/TempDir.h"
#include "ui/UIFloatDialog.h"

namespace {

/// The whole app, headless through the real frame loop, with the daily challenge bot tapping
/// its way from the home screen through the calendar into the day's level and out again.
struct ChallengeRunTest : ::testing::Test {
  /// A level store where every day is `easy` except day `hardId`, which is `hard`.
  void MakeLevels(const std::string& easyType, const std::string& easyValue, int hardId = 0,
                  const std::string& hardType = "", const std::string& hardValue = "") {
    testsupport::WriteLevelStore(dir.Path() / "levels.db", 1, 372, [&](int id) {
      return id == hardId ? std::pair{hardType, hardValue} : std::pair{easyType, easyValue};
    });
  }
  /// Runs the app with the bot until it reports; the line it printed.
  std::string Run() {
    app = std::make_unique<testsupport::AppHarness>(save);
    app->control().dbLevelManager =
        game::sql::Database::Open(dir.Path() / "levels.db", game::sql::OpenMode::ReadOnly);
    std::string line;
    game::ChallengeAutoPlay* bot =
        game::ChallengeAutoPlay::Attach(app->scene(), &app->input(), 7, [&](std::string l) { line = std::move(l); });
    // This is an EXPECT because GoogleTest's ASSERT macros can't be used in a function that
    // returns a value. If the bot doesn't finish in time, the line stays empty and the caller's
    // match fails as well.
    EXPECT_TRUE(app->RunUntil([&] { return bot->finished(); }, 60 * 60 * 10));
    return line;
  }
  int Coins() { return game::DataUser::Instance()->GetDataUser().coins; }

  testsupport::TempDir dir;
  testsupport::SaveSandbox save;
  eng::ScopedLocalClock clock{eng::CivilDate{2025, 1, 2}};
  // Declared last so that it is destroyed first, while the folder, the save and the clock it runs
  // on still exist.
  std::unique_ptr<testsupport::AppHarness> app;
};

TEST_F(ChallengeRunTest, AClearedDayPaysItsRewardAndIsMarkedOnTheCalendar) {
  // A single floor of nine cells with one brick of value 1 in the middle, which is why the level
  // can be won in one turn.
  MakeLevels("0;0;0;0;1;0;0;0;0", "0;0;0;0;1;0;0;0;0");
  const std::string line = Run();
  std::smatch m;
  ASSERT_TRUE(std::regex_match(line, m, std::regex(R"(challenge: day 2025-01-02 level 2, won, turns (\d+), score (\d+), coins (\d+))")))
      << line;
  EXPECT_EQ(m[1], "1");
  EXPECT_GT(std::stoi(m[2]), 0);
  EXPECT_EQ(std::stoi(m[3]), 5 + 25) << "the starting coins and the reward, collected without a video";
  EXPECT_EQ(Coins(), 30);
  // The first start in 2025 makes January page 0, so this is 2 January.
  EXPECT_TRUE(game::DataCalendarChallenge::Instance()->GetDateComplete(0, 2));
  EXPECT_FALSE(game::DataCalendarChallenge::Instance()->GetTodayChallenge());
  EXPECT_TRUE(app->control().uiDailyChallenge->IsShow());
  EXPECT_FALSE(app->control().uiGameChallenge->IsShow());
  // The completed day is saved for the next start.
  save.Reopen();
  EXPECT_NE(save.Get("DataCalendar").find("\"dateReward\":[[0,1,0,"), std::string::npos) << save.Get("DataCalendar");
}

TEST_F(ChallengeRunTest, ALostDayGoesBackToTheCalendarWithoutPayingForAContinue) {
  // Twelve floors of bricks no volley can break.
  std::string type, value;
  for (int floor = 0; floor < 12; ++floor) {
    // Cells are separated by semicolons and floors by commas, so every floor but the first is
    // preceded by a comma.
    type += std::string(floor ? "," : "") + "1;1;1;1;1;1;1;1;1";
    value += std::string(floor ? "," : "") + "9999;9999;9999;9999;9999;9999;9999;9999;9999";
  }
  // Only level 2, the level of 2 January, is unbeatable. Had the bot opened another day, it would
  // have won and the match below would fail.
  MakeLevels("0;0;0;0;1;0;0;0;0", "0;0;0;0;1;0;0;0;0", 2, type, value);
  const std::string line = Run();
  // The coins stay at the starting 5: no reward was paid and nothing was spent on continuing.
  EXPECT_TRUE(std::regex_match(line, std::regex(R"(challenge: day 2025-01-02 level 2, lost, turns \d+, score \d+, coins 5)")))
      << line;
  EXPECT_FALSE(game::DataCalendarChallenge::Instance()->GetDateComplete(0, 2));
  EXPECT_TRUE(app->control().uiDailyChallenge->IsShow());
  EXPECT_FALSE(app->control().uiGameChallenge->IsShow());
  EXPECT_FALSE(app->control().uiOneMoreChance);
  EXPECT_FALSE(app->control().uiDailyChalengeLose);
}

TEST_F(ChallengeRunTest, ADayAlreadyCompletedIsReplayedAndPaysAgain) {
  MakeLevels("0;0;0;0;1;0;0;0;0", "0;0;0;0;1;0;0;0;0");
  {
    // This scene ends before the app starts, so the app has to learn of the completed day from the
    // save.
    eng::Scene scene;
    game::DataCalendarChallenge::Instance()->CompleteDate(0, 2);
  }
  const std::string line = Run();
  EXPECT_TRUE(std::regex_match(line, std::regex(R"(challenge: day 2025-01-02 level 2, won, turns 1, score \d+, coins 30)")))
      << line;
}

// The game left running over midnight into a new month: the calendar's window moves on when it opens
// next, so today's level is today's (not a year-old page's day), and its tick outlives a restart.
struct MidnightCase {
  const char* name;
  eng::CivilDate before, after;
  int windowYear, windowMonth;  // the saved window's first page
  int level;
};
// GoogleTest finds this by overload and prints the case's name instead of its raw bytes when a
// test fails.
void PrintTo(const MidnightCase& c, std::ostream* out) { *out << c.name; }

class ChallengeAcrossMidnight : public ChallengeRunTest, public ::testing::WithParamInterface<MidnightCase> {
 protected:
  // Starts the app without attaching the bot, unlike Run, so a test can move the clock first.
  void StartApp() {
    app = std::make_unique<testsupport::AppHarness>(save);
    app->control().dbLevelManager =
        game::sql::Database::Open(dir.Path() / "levels.db", game::sql::OpenMode::ReadOnly);
  }
};

TEST_P(ChallengeAcrossMidnight, TodayIsPlayedOnItsOwnPageAndKeptAfterARestart) {
  const MidnightCase& c = GetParam();
  MakeLevels("0;0;0;0;1;0;0;0;0", "0;0;0;0;1;0;0;0;0");
  game::DataCalendar window;
  for (int i = 0, year = c.windowYear, month = c.windowMonth; i < 12; ++i) {
    // A new DataCalendar already has twelve pages, so they are overwritten in place here instead
    // of being appended.
    window.years[static_cast<size_t>(i)] = year;
    window.months[static_cast<size_t>(i)] = month;
    window.dateReward[static_cast<size_t>(i)].assign(static_cast<size_t>(game::DataCalendar::GetDaysOfMonth(year, month)), 0);
    if (++month > 12) month = 1, ++year;
  }
  save.Put("DataCalendar", game::Json(window).dump());
  save.Reopen();
  clock.Set({c.before, 23, 59, 0});
  StartApp();
  ASSERT_TRUE(app->StartToHome());
  // The day changes while the app is on the home screen, and the bot is attached only afterwards,
  // so the calendar is opened for the first time on the new day.
  clock.Set({c.after, 0, 0, 30});
  std::string line;
  game::ChallengeAutoPlay* bot =
      game::ChallengeAutoPlay::Attach(app->scene(), &app->input(), 7, [&](std::string l) { line = std::move(l); });
  ASSERT_TRUE(app->RunUntil([&] { return bot->finished(); }, 60 * 60 * 10));
  EXPECT_EQ(line.rfind("challenge: day " + eng::FormatIsoDate(c.after) + " level " + std::to_string(c.level) + ", won,", 0),
            0u) << line;
  const game::DataCalendar& after = game::DataCalendarChallenge::Instance()->dataCalendar;
  // The window must now end with the new month. In the second case the saved window began with
  // March 2026, and playing 1 March 2027 must not tick that older page.
  EXPECT_EQ(after.years[11], c.after.year);
  EXPECT_EQ(after.months[11], c.after.month);
  ASSERT_EQ(after.dateReward[11].size(), static_cast<size_t>(game::DataCalendar::GetDaysOfMonth(c.after.year, c.after.month)));
  EXPECT_EQ(after.dateReward[11][static_cast<size_t>(c.after.day - 1)], 1);

  // The first app is gone before the save is reopened, so the second one can know of the
  // completion only from the stored record.
  app.reset();
  save.Reopen();
  StartApp();
  ASSERT_TRUE(app->StartToHome());
  EXPECT_FALSE(game::DataCalendarChallenge::Instance()->GetTodayChallenge()) << "today was completed before the restart";
}

// The levels follow from (month - 1) * 31 + day: 1 January is level 1 and 1 March is 62 + 1 = 63.
// Both saved windows end with the month of the day before midnight.
INSTANTIATE_TEST_SUITE_P(
    Days, ChallengeAcrossMidnight,
    testing::Values(MidnightCase{"the_new_year", {2026, 12, 31}, {2027, 1, 1}, 2026, 1, 1},
                    MidnightCase{"a_month_of_a_rolled_window", {2027, 2, 28}, {2027, 3, 1}, 2026, 3, 63}),
    [](const testing::TestParamInfo<MidnightCase>& info) { return std::string(info.param.name); });

}  // namespace
