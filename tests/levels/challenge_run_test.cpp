#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "challenge/UIGameChallenge.h"
#include "engine/services/LocalClock.h"
#include "levels/ChallengeAutoPlay.h"
#include "levels/DataCalendarChallenge.h"
#include "levels/DataLevelManager.h"
#include "levels/UIDailyChallenge.h"
#include "save/DataUser.h"
#include "tests/support/AppHarness.h"
#include "tests/support/LevelStoreFile.h"
#include "ui/UIFloatDialog.h"
#include "tests/support/TempDir.h"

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
    EXPECT_TRUE(app->RunUntil([&] { return bot->finished(); }, 60 * 60 * 10));
    return line;
  }
  int Coins() { return game::DataUser::Instance()->GetDataUser().coins; }

  testsupport::TempDir dir;
  testsupport::SaveSandbox save;
  eng::ScopedLocalClock clock{eng::CivilDate{2025, 1, 2}};
  std::unique_ptr<testsupport::AppHarness> app;
};

TEST_F(ChallengeRunTest, AClearedDayPaysItsRewardAndIsMarkedOnTheCalendar) {
  MakeLevels("0;0;0;0;1;0;0;0;0", "0;0;0;0;1;0;0;0;0");
  const std::string line = Run();
  std::smatch m;
  ASSERT_TRUE(std::regex_match(line, m, std::regex(R"(challenge: day 2025-01-02 level 2, won, turns (\d+), score (\d+), coins (\d+))")))
      << line;
  EXPECT_EQ(m[1], "1");
  EXPECT_GT(std::stoi(m[2]), 0);
  EXPECT_EQ(std::stoi(m[3]), 5 + 25) << "the starting coins and the reward, collected without a video";
  EXPECT_EQ(Coins(), 30);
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
    type += std::string(floor ? "," : "") + "1;1;1;1;1;1;1;1;1";
    value += std::string(floor ? "," : "") + "9999;9999;9999;9999;9999;9999;9999;9999;9999";
  }
  MakeLevels("0;0;0;0;1;0;0;0;0", "0;0;0;0;1;0;0;0;0", 2, type, value);
  const std::string line = Run();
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
    eng::Scene scene;
    game::DataCalendarChallenge::Instance()->CompleteDate(0, 2);
  }
  const std::string line = Run();
  EXPECT_TRUE(std::regex_match(line, std::regex(R"(challenge: day 2025-01-02 level 2, won, turns 1, score \d+, coins 30)")))
      << line;
}

}  // namespace
