#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "challenge/BoardChallenge.h"
#include "challenge/PlayerChallenge.h"
#include "challenge/UIGameChallenge.h"
#include "engine/services/LocalClock.h"
#include "levels/DailyRewardOwed.h"
#include "levels/DataCalendarChallenge.h"
#include "levels/DataLevel.h"
#include "play/NewBrick.h"
#include "levels/LevelGridText.h"
#include "levels/SqlMapping.h"
#include "levels/screens/UIDailyChallenge.h"
#include "levels/screens/UIDailyChallengeCalendarDateItem.h"
#include "levels/screens/UIDailyChallengeCalendarMonthItem.h"
#include "save/DataUser.h"
#include "ui/UIFloatDialog.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

namespace {

using Floors = std::vector<std::vector<int32_t>>;

/// Whole daily challenges through the app: the home screen's Daily Challenge button, the
/// calendar's Play button, the challenge played with drags through the real input, physics and
/// frame loop, and the result dialogs' buttons. Today is 5 March 2026 (daily level 67), whose
/// level the test puts into a level store of its own.
class ChallengeGame : public ::testing::Test {
 protected:
  static constexpr int32_t kTodayLevel = 5 + 31 * 2;

  void Play(const Floors& codes, const Floors& values) {
    auto db = game::sql::Database::Open(dir.Path() / "levels.db", game::sql::OpenMode::ReadWriteCreate);
    ASSERT_TRUE(db && db->CreateTable<game::DataLevel>());
    for (int32_t id = 1; id <= kTodayLevel; ++id) {
      const bool today = id == kTodayLevel;
      ASSERT_EQ(db->Execute("INSERT INTO DataLevel (level_id, brick_type, brick_value) VALUES (?, ?, ?)", id,
                            today ? game::EncodeLevelGridText(codes) : std::string("1"),
                            today ? game::EncodeLevelGridText(values) : std::string("1")),
                1);
    }
    app.control().dbLevelManager = std::move(db);
    ASSERT_TRUE(app.StartToHome());
    ASSERT_TRUE(app.TapButton(app.control().uiHome->gameObject(), "DailyChallenge"));
    ASSERT_TRUE(app.RunUntil([&] { return calendar()->IsShow(); }, 180));
    app.Frames(30);
    ASSERT_TRUE(app.TapButton(calendar()->gameObject(), "PlayButton"));
    ASSERT_TRUE(app.RunUntil([&] { return screen()->IsShow(); }, 180));
    app.Frames(60);  // the field slides in
  }

  game::UIDailyChallenge* calendar() { return app.control().uiDailyChallenge.Get(); }
  game::UIGameChallenge* screen() { return app.control().uiGameChallenge.Get(); }
  game::PlayerChallenge& player() { return *screen()->mPlayer; }
  bool TodayComplete() {
    return game::DataCalendarChallenge::Instance()->GetDateComplete(app.control().mDailyChallengeCalendarPageIndex, 5);
  }
  /// Shoots straight up and runs until the turn has ended (or the game stopped it).
  void Shoot(float degrees = 90) {
    ASSERT_TRUE(app.RunUntil([&] { return !player().InputLocked(); }, 600));
    app.Drag(degrees);
    ASSERT_TRUE(app.RunUntil([&] { return player().TurnInProgress(); }, 60));
    ASSERT_TRUE(app.RunUntil([&] { return !player().TurnInProgress() || player().mPause; }, 60 * 60));
  }

  eng::ScopedLocalClock clock{eng::CivilDate{2026, 3, 5}};
  testsupport::TempDir dir;
  testsupport::AppHarness app;
};

TEST_F(ChallengeGame, ClearingTheLevelCompletesTheDayAndPaysTheReward) {
  // Three floors of weak bricks around the middle, with a coin and an extra ball.
  Play({{0, 0, -1, 1, 1, 1, -2, 0, 0}, {0, 0, 1, 3, 1, 2, 1, 0, 0}, {0, 0, 0, -4, 1, -3, 0, 0, 0}},
       {{0, 0, 1, 2, 1, 2, 1, 0, 0}, {0, 0, 1, 0, 2, 0, 1, 0, 0}, {0, 0, 0, 1, 2, 1, 0, 0, 0}});
  ASSERT_EQ(screen()->mCurrentBallsNum, 100);
  EXPECT_EQ(app.control().mDailyChallengeId, kTodayLevel);
  const int coinsBefore = game::DataUser::Instance()->GetDataUser().coins;
  const float aims[] = {60, 120, 80, 100, 45, 135, 70};
  for (int turn = 0; turn < 7 && !screen()->mFinishedGame; ++turn) {
    Shoot(aims[turn]);
    app.Frames(60);
  }
  ASSERT_TRUE(screen()->mFinishedGame);
  EXPECT_TRUE(TodayComplete());
  EXPECT_GT(screen()->mBoard->mCurrentScore, 0);
  ASSERT_TRUE(app.RunUntil([&] { return static_cast<bool>(app.control().uiDailyChallengeWin); }, 120));
  app.Frames(300);  // the reward counts up
  testsupport::SaveScreenshotIfAsked(app.scene(), "challenge_win");
  // Until it is collected the reward is kept as owed, so a game closed now pays it at its next start.
  EXPECT_EQ(app.save().OnDisk(game::daily_reward::kSaveName), "25");
  ASSERT_TRUE(app.TapButton(app.control().uiDailyChallengeWin->gameObject(), "Collect"));
  ASSERT_TRUE(app.RunUntil([&] { return calendar()->IsShow() && !screen()->IsShow(); }, 300));
  EXPECT_GE(game::DataUser::Instance()->GetDataUser().coins, coinsBefore + 25);
  EXPECT_EQ(app.save().OnDisk(game::daily_reward::kSaveName), "0");
  EXPECT_TRUE(screen()->mBoard->mAllBricks.empty());
}

TEST_F(ChallengeGame, ABrickAtTheDeadlineLosesAfterTheOfferRunsOut) {
  // Ten full floors of bricks no volley breaks: the lowest reaches the deadline after one turn.
  Floors codes(10, std::vector<int32_t>(9, 1)), values(10, std::vector<int32_t>(9, 9999));
  Play(codes, values);
  Shoot(60);
  ASSERT_TRUE(app.RunUntil([&] { return screen()->gameOverFloorIndex != -1; }, 600));
  EXPECT_EQ(screen()->gameOverFloorIndex, 0);
  ASSERT_TRUE(app.control().uiOneMoreChance);
  // Videos are not ready: the countdown runs out and the lose dialog opens, no paid continue.
  ASSERT_TRUE(app.RunUntil([&] { return static_cast<bool>(app.control().uiDailyChalengeLose); }, 60 * 8));
  EXPECT_FALSE(app.control().uiContinue);
  EXPECT_FALSE(TodayComplete());
  app.Frames(60);
  testsupport::SaveScreenshotIfAsked(app.scene(), "challenge_lose");
  // Retry starts the level over.
  ASSERT_TRUE(app.TapButton(app.control().uiDailyChalengeLose->gameObject(), "Retry"));
  ASSERT_TRUE(app.RunUntil([&] { return !app.control().uiDailyChalengeLose && screen()->gameOverFloorIndex == -1; }, 300));
  app.Frames(60);
  EXPECT_EQ(screen()->mBoard->mAllBricks.size(), 10u);
  EXPECT_EQ(screen()->mCurrentBallsNum, 100);
  // Lost again, back to the calendar.
  Shoot(120);
  ASSERT_TRUE(app.RunUntil([&] { return static_cast<bool>(app.control().uiDailyChalengeLose); }, 60 * 10));
  app.Frames(60);
  ASSERT_TRUE(app.TapButton(app.control().uiDailyChalengeLose->gameObject(), "Quit"));
  ASSERT_TRUE(app.RunUntil([&] { return calendar()->IsShow() && !screen()->IsShow(); }, 300));
  app.Frames(30);
  testsupport::SaveScreenshotIfAsked(app.scene(), "challenge_calendar");
  EXPECT_TRUE(screen()->mBoard->mAllBricks.empty());
}

TEST_F(ChallengeGame, PauseQuitGoesBackToTheCalendarAndRetryStartsOver) {
  Play({{0, 0, 0, 1, 1, 1, 0, 0, 0}}, {{0, 0, 0, 50, 50, 50, 0, 0, 0}});
  Shoot();
  app.Frames(60);
  ASSERT_GT(screen()->mBoard->mCurrentScore, 0);
  // Retry: the same level from the start.
  screen()->PauseGame();
  ASSERT_TRUE(app.RunUntil([&] { return static_cast<bool>(app.control().uiPause); }, 10));
  app.Frames(40);
  ASSERT_TRUE(app.TapButton(app.control().uiPause->gameObject(), "Retry"));
  ASSERT_TRUE(app.RunUntil([&] { return !app.control().uiPause; }, 300));
  app.Frames(60);
  EXPECT_EQ(screen()->mBoard->mCurrentScore, 0);
  EXPECT_EQ(app.control().uiGameChallenge->mScore->text, "0");
  EXPECT_EQ(screen()->mBoard->mAllBricks.size(), 1u);
  // Quit lands on the calendar, not on the home screen.
  app.PressBack();
  ASSERT_TRUE(app.RunUntil([&] { return static_cast<bool>(app.control().uiPause); }, 10));
  app.Frames(40);
  ASSERT_TRUE(app.TapButton(app.control().uiPause->gameObject(), "Quit"));
  ASSERT_TRUE(app.RunUntil([&] { return calendar()->IsShow() && !screen()->IsShow(); }, 300));
  EXPECT_FALSE(app.control().uiHome->IsShow());
  EXPECT_TRUE(screen()->mBoard->mAllBricks.empty());
}


// The back key and the pause button in the short wait between the last brick and the win dialog:
// the level is over, so no pause opens whose Retry or Quit the win dialog would then come up over
// (a fresh level, or the calendar).
TEST_F(ChallengeGame, NoPauseOpensBetweenTheLastBrickAndTheWinDialog) {
  Play({{0, 0, 0, 0, 1, 0, 0, 0, 0}}, {{0, 0, 0, 0, 1, 0, 0, 0, 0}});
  ASSERT_TRUE(app.RunUntil([&] { return !player().InputLocked(); }, 600));
  app.Drag(90);
  ASSERT_TRUE(app.RunUntil([&] { return screen()->ResultPending(); }, 60 * 60));
  app.PressBack();
  app.Frames(1);
  EXPECT_FALSE(app.control().uiPause);
  ASSERT_TRUE(app.TapButton(screen()->gameObject(), "PauseButton"));
  EXPECT_FALSE(app.control().uiPause);
  ASSERT_TRUE(app.RunUntil([&] { return static_cast<bool>(app.control().uiDailyChallengeWin); }, 120));
  EXPECT_EQ(app.control().uiDailyChallengeWin->floatParentDialog.Get(), screen());
  EXPECT_TRUE(TodayComplete());
}

}  // namespace
