/*
 * Plays the daily challenge through ChallengeRun and checks the screen's labels, dialogs, coins
 * and saved day. Each test sets a level, opens the game with ShowGame, then acts through the
 * screen's own calls or through the board, the player and the back key. Dialogs are read from
 * run.control, where an empty handle means that none is open. Effects that take time appear only
 * while the run advances, so such a call is followed by Frame, Frames, Seconds or RunUntil before
 * they are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/services/LogCapture.h"
#include "levels/DataCalendarChallenge.h"
#include "save/DataUser.h"
#include "tests/support/ChallengeRun.h"
#include "tests/support/SaveSandbox.h"
#include "ui/UIOneMoreChance.h"

namespace {

class ChallengeScreen : public ::testing::Test {
 protected:
  game::UIGameChallenge& screen() { return *run.screen; }
  std::string Score() { return run.Label(screen().mScore); }
  int Coins() { return game::DataUser::Instance()->GetDataUser().coins; }
  void SetCoins(int coins) {
    // Takes the whole balance away first, so the result is exactly `coins` whatever the save held
    // before.
    game::DataUser* user = game::DataUser::Instance();
    user->ReduceCoins(Coins());
    user->AddCoins(coins);
  }
  /// Runs frames until the next physics step has run; the score label after it.
  std::string ScoreAfterNextStep() {
    // A frame need not contain a physics step, so the loop watches the step counter instead of
    // running a fixed number of frames.
    const uint64_t steps = run.scene.time().fixedStepCount;
    while (run.scene.time().fixedStepCount == steps) run.Frame();
    return Score();
  }

  // Declared before the run, so it is built first and destroyed last: the run lives wholly inside
  // the sandbox.
  testsupport::SaveSandbox save;
  testsupport::ChallengeRun run;
};

TEST_F(ChallengeScreen, StartShowsTheRemainingRowsAHundredBallsAndTheCoins) {
  SetCoins(42);
  run.SetColumnLevel(12, 5);
  run.ShowGame();
  EXPECT_EQ(run.Label(screen().mRemainRow), "Remain Rows : <size=35>2</size>");
  EXPECT_EQ(Score(), "0");
  EXPECT_EQ(run.Label(screen().mCoin), "42");
  EXPECT_EQ(screen().mCurrentBallsNum, 100);
  EXPECT_EQ(run.Label(run.player().mBallsNumText), "x100");
  EXPECT_TRUE(screen().mDragGuide->activeSelf());

  // A level that fits the field has no rows to come: the label is hidden.
  run.SetColumnLevel(4, 5);
  screen().GameRetry();
  run.Frame();
  EXPECT_FALSE(run.Shown(screen().mRemainRow));
}

TEST_F(ChallengeScreen, TheScoreCountsUpFiveAPhysicsStep) {
  run.SetColumnLevel(4, 5);
  run.ShowGame();
  screen().UpdateState(60, 0, true);
  std::vector<std::string> shown{Score()};
  for (int i = 0; i < 13; ++i) shown.push_back(ScoreAfterNextStep());
  // The first 5 is already there when UpdateState returns, then 11 steps bring it to 60 (5 + 11 *
  // 5). The last two steps show that the count stops at its target.
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "10", "15", "20", "25", "30", "35", "40", "45", "50", "55", "60",
                                             "60", "60"}));
  // Without the count-up the score shows at once.
  screen().UpdateState(200, 3, false);
  EXPECT_EQ(Score(), "200");
}

TEST_F(ChallengeScreen, AWonLevelIgnoresScoreUpdates) {
  run.SetColumnLevel(4, 5);
  run.ShowGame();
  screen().UpdateState(30, 0, false);
  screen().mFinishedGame = true;
  // Dropped whole: neither the 90, nor a count-up during the ten frames, nor the 5 remaining rows
  // reach the labels.
  screen().UpdateState(90, 5, true);
  run.Frames(10);
  EXPECT_EQ(Score(), "30");
  EXPECT_FALSE(run.Shown(screen().mRemainRow));
}

TEST_F(ChallengeScreen, WinningRecordsTheDayBeforeTheWinDialogOpens) {
  run.SetColumnLevel(1, 1);
  run.control->mDailyChallengeCalendarPageIndex = 0;
  run.control->mDailyChallengeDate = 3;
  run.ShowGame();
  game::DataCalendarChallenge* calendar = game::DataCalendarChallenge::Instance();
  // The day is still open here, so the true read later can only come from this win.
  ASSERT_FALSE(calendar->GetDateComplete(0, 3));

  eng::Handle<game::NewBrick> brick = run.BrickAt(0, 4);
  brick->BrickHit();  // the last brick: the board clears at the end of the turn
  run.board().NextFloor();
  run.Frame();
  EXPECT_TRUE(screen().mFinishedGame);
  EXPECT_TRUE(calendar->GetDateComplete(0, 3));
  EXPECT_FALSE(run.control->uiDailyChallengeWin);
  // Leaving during the delay keeps the day completed and the record saved.
  EXPECT_NE(save.OnDisk(game::DataCalendarChallenge::DataCalendarName), "");
  // The two waits bracket the delay: the dialog is still closed after about 0.3 seconds and open
  // after about 0.6.
  run.Seconds(0.3f);
  EXPECT_FALSE(run.control->uiDailyChallengeWin);
  run.Seconds(0.3f);
  EXPECT_TRUE(run.control->uiDailyChallengeWin);
  // Once won, the shooter stays still when the dialog closes.
  run.control->uiDailyChallengeWin->Close(false);
  run.Frames(2);
  EXPECT_TRUE(run.player().InputLocked());
}

TEST_F(ChallengeScreen, AGameOverOffersOneMoreChanceAndItsEndOpensTheLoseDialog) {
  run.SetColumnLevel(4, 5);
  run.ShowGame();
  screen().GameOver(2);
  run.Frame();
  auto* offer = dynamic_cast<game::UIOneMoreChance*>(run.control->uiOneMoreChance.Get());
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->mType, game::UIGameChallenge::kChallengeType);
  EXPECT_TRUE(screen().GetPauseState());
  EXPECT_TRUE(run.player().mPause);
  // The countdown runs out (half a second, then 250 physics steps): the lose dialog, no continue.
  ASSERT_TRUE(run.RunUntil([&] { return static_cast<bool>(run.control->uiDailyChalengeLose); }, 7));
  EXPECT_FALSE(run.control->uiContinue);
  EXPECT_EQ(screen().gameOverFloorIndex, 2);
}

TEST_F(ChallengeScreen, TheBackKeyPausesOnceAndTheScreenStaysOpen) {
  run.SetColumnLevel(4, 5);
  run.ShowGame();
  run.PressBack();
  ASSERT_TRUE(run.control->uiPause);
  run.Frame();
  run.PressBack();  // the pause dialog is up: it takes the key itself, no second one opens
  // At most one, not exactly one: the second press may already have removed the dialog.
  EXPECT_LE(run.CountLive<game::UIPause>(), 1);
  run.Frames(30);
  EXPECT_EQ(run.CountLive<game::UIPause>(), 0);
  EXPECT_TRUE(screen().IsShow());
  EXPECT_FALSE(run.player().mPause);
}

TEST_F(ChallengeScreen, PropsCostTheirPriceAndAreRefusedWithoutEnoughCoins) {
  run.SetLevel({{1, 1, 0}, {1, 0, 0}}, {{9, 4, 0}, {7, 0, 0}});
  run.ShowGame();
  // One coin short of the 20 that cutting values costs, yet enough for the row cut at 10 further
  // down, which leaves 9.
  SetCoins(19);
  screen().BricksCutValue();
  run.Frame();
  auto* confirm = dynamic_cast<game::UITipPayConfirm*>(run.control->uiPayConfirm.Get());
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->mPrice, 20);
  confirm->PayConfirm();
  run.Frames(40);
  EXPECT_TRUE(run.control->uiNoStars);
  EXPECT_EQ(run.BrickAt(0, 0)->mRank, 9);
  EXPECT_EQ(Coins(), 19);
  run.control->uiNoStars->Close(false);
  confirm->Close(false);
  // Lets both dialogs finish closing, so the confirm dialog fetched below is the one opened for
  // the row cut.
  run.Frames(40);

  screen().BricksCutRow();
  run.Frame();
  confirm = dynamic_cast<game::UITipPayConfirm*>(run.control->uiPayConfirm.Get());
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->mPrice, 10);
  confirm->PayConfirm();
  ASSERT_TRUE(run.RunUntil([&] { return !run.control->uiPayConfirm; }, 3));
  EXPECT_EQ(Coins(), 9);
  EXPECT_EQ(run.Label(screen().mCoin), "9");
  // Only floor 0 is cut, with both its bricks; the brick of floor 1 stays.
  EXPECT_EQ(run.BrickAt(0, 0), nullptr);
  EXPECT_EQ(run.BrickAt(0, 1), nullptr);
  EXPECT_NE(run.BrickAt(1, 0), nullptr);
}

TEST_F(ChallengeScreen, PropsAreNotOfferedOnceWonOrWhileTheGameIsOver) {
  run.SetColumnLevel(4, 5);
  run.ShowGame();
  SetCoins(100);
  screen().GameOver(0);
  run.Frame();
  screen().BricksCutRow();
  run.Frame();
  EXPECT_FALSE(run.control->uiPayConfirm);
  run.control->uiOneMoreChance->Close(false);
  run.Frames(40);
  // Back to -1, the value for no game over, so the second refusal has to come from the cleared
  // level.
  screen().gameOverFloorIndex = -1;

  // Cuts on the board directly, past the screen's confirm dialog and its price, so the coins must
  // still be 100 at the end.
  for (int r = 0; r < 4; ++r) run.board().BricksCutRow();  // every brick gone: the level is cleared
  screen().BricksCutValue();
  run.Frame();
  EXPECT_FALSE(run.control->uiPayConfirm);
  EXPECT_EQ(Coins(), 100);
}

TEST_F(ChallengeScreen, ALevelThatDoesNotDecodeIsLoggedAndCannotBePlayed) {
  eng::LogCapture log;
  // The x is not a number, which spoils the floors; 77 is the level number the log line must name.
  run.control->mChallengeLevel = game::DataLevel(77, "1;x;0", "1;1;1");
  run.ShowGame();
  EXPECT_TRUE(log.Contains("Challenge level 77 cannot be played: its floors do not decode"));
  EXPECT_TRUE(run.board().mAllBricks.empty());
  // Nothing to win: no turn, no win dialog, no recorded day.
  run.DragAt(90);
  run.Seconds(1);
  EXPECT_TRUE(run.player().mBalls.empty());
  EXPECT_FALSE(run.control->uiDailyChallengeWin);
}

TEST_F(ChallengeScreen, ClosingTheScreenPutsTheTimeScaleBack) {
  run.SetColumnLevel(4, 5);
  run.ShowGame();
  // The scale belongs to the scene's clock, not to the screen, so it would outlast the screen if
  // closing did not reset it.
  run.scene.time().timeScale = 2;
  screen().Close(false);
  run.Frames(2);
  EXPECT_FLOAT_EQ(run.scene.time().timeScale, 1);
}

}  // namespace
