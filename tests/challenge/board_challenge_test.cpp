#include <gtest/gtest.h>

#include "play/CellCodes.h"
#include "play/NewAddBall.h"
#include "play/NewAddCoin.h"
#include "play/NewColumnLaser.h"
#include "play/NewCrossLaser.h"
#include "play/NewDoubleLife.h"
#include "play/NewFaker.h"
#include "play/NewRowlaser.h"
#include "save/DataUser.h"
#include "tests/support/ChallengeRun.h"
#include "tests/support/SaveSandbox.h"

namespace {

using testsupport::ChallengeRun;
using Floors = ChallengeRun::Floors;

class ChallengeBoard : public ::testing::Test {
 protected:
  testsupport::SaveSandbox save;
  ChallengeRun run;

  game::BoardChallenge& board() { return run.board(); }
  float FieldY() { return board().transform().anchoredPosition().y; }
  /// Breaks the brick at (row, column) as a ball would: hit until it breaks.
  void Break(int row, int column) {
    eng::Handle<game::NewBrick> brick = run.BrickAt(row, column);
    ASSERT_TRUE(brick) << "no brick at " << row << "," << column;
    while (brick) {
      brick->BrickHit();
      run.Frame();
    }
  }
  /// The shooter's end of a turn, then the floor's wait and slide.
  void EndTurn() {
    board().NextFloor();
    run.Seconds(0.8f);
  }
};

TEST_F(ChallengeBoard, TwelveFloorsStartWithTenAndCountDownTheRemainingRows) {
  run.SetColumnLevel(12, 5);
  run.screen->Show(true);
  run.Frame();
  EXPECT_EQ(board().mAllBricks.size(), 10u);
  EXPECT_EQ(board().mCurrentFloorIndex, 9);
  EXPECT_EQ(run.Label(run.screen->mRemainRow), "Remain Rows : <size=35>2</size>");
  EXPECT_EQ(run.Label(run.screen->mScore), "0");
  // The start slides ten floors (800) from 790 over half a second.
  run.Seconds(0.25f);
  EXPECT_GT(FieldY(), -10.0f);
  EXPECT_LT(FieldY(), 790.0f);
  run.Seconds(0.5f);
  EXPECT_FLOAT_EQ(FieldY(), 790.0f - 800.0f);

  // The lowest floors would reach the deadline in these turns.
  for (int r = 0; r < 3; ++r) Break(r, 4);
  EndTurn();
  EXPECT_EQ(board().mAllBricks.size(), 11u);
  EXPECT_EQ(run.Label(run.screen->mRemainRow), "Remain Rows : <size=35>1</size>");
  EXPECT_FLOAT_EQ(FieldY(), -90.0f);

  EndTurn();
  EXPECT_EQ(board().mAllBricks.size(), 12u);
  EXPECT_EQ(board().GetRemainRow(), 0);
  EXPECT_FALSE(run.Shown(run.screen->mRemainRow));

  // Past the last floor: nothing new enters, the field still moves.
  EndTurn();
  EXPECT_EQ(board().mAllBricks.size(), 12u);
  EXPECT_EQ(board().mCurrentFloorIndex, 12);
  EXPECT_FLOAT_EQ(FieldY(), -250.0f);
}

TEST_F(ChallengeBoard, OneFloorLevelStartsWithAOneFloorStep) {
  run.SetColumnLevel(1, 3);
  run.screen->Show(true);
  run.Seconds(0.25f);
  EXPECT_FLOAT_EQ(FieldY(), 790.0f);  // the 0.3 s wait of a one-floor step
  run.Seconds(0.4f);
  EXPECT_FLOAT_EQ(FieldY(), 710.0f);
}

TEST_F(ChallengeBoard, EveryCellCodeMakesItsPiece) {
  // Codes -5 to 15 across three floors; every brick numbered 4, except the ones below 1.
  Floors codes = {{-5, -4, -3, -2, -1, 0, 1, 2, 3}, {4, 5, 6, 7, 8, 9, 10, 11, 12}, {13, 14, 15, 1, -1, 1}};
  Floors values = {{4, 4, 4, 4, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4, 4, 4, 4}, {4, 4, 4, 0, -2, 7}};
  run.SetLevel(codes, values);
  run.ShowGame();

  auto& bricks = board().mAllBricks;
  ASSERT_EQ(bricks.size(), 3u);
  // One entry per cell, whatever the floor's width.
  EXPECT_EQ(bricks[0].size(), 9u);
  EXPECT_EQ(bricks[2].size(), 6u);
  // Shapes: -4..-1 are the triangles 4..1, 1 the square 0; -5 nothing.
  const int expectedType[9] = {-1, 4, 3, 2, 1, -1, 0, -1, -1};
  for (int c = 0; c < 9; ++c) {
    game::NewBrick* brick = run.BrickAt(0, c);
    if (expectedType[c] < 0) {
      EXPECT_EQ(brick, nullptr) << "column " << c;
    } else {
      ASSERT_NE(brick, nullptr) << "column " << c;
      EXPECT_EQ(brick->mType, expectedType[c]);
      EXPECT_EQ(brick->gameObject()->name(), "NewBrick" + std::to_string(expectedType[c]));
      EXPECT_EQ(brick->mRank, 4);
    }
  }
  // A brick cell numbered below 1 stays empty; 7 makes a brick of 7.
  EXPECT_EQ(run.BrickAt(2, 3), nullptr);
  EXPECT_EQ(run.BrickAt(2, 4), nullptr);
  ASSERT_NE(run.BrickAt(2, 5), nullptr);
  EXPECT_EQ(run.BrickAt(2, 5)->mRank, 7);

  EXPECT_EQ(run.CountLive<game::NewAddBall>(), 1);
  EXPECT_EQ(run.CountLive<game::NewAddCoin>(), 1);
  // 8 and 11 make row lasers, 9 and 12 column lasers, 10 and 13 cross lasers, 6 and 14 fakers.
  EXPECT_EQ(board().mDoubleLifeList.size(), 1u);
  EXPECT_EQ(board().mFakerList.size(), 2u);
  EXPECT_EQ(board().mRowLaserList.size(), 2u);
  EXPECT_EQ(board().mColumnLaserList.size(), 2u);
  EXPECT_EQ(board().mCrossLaserList.size(), 2u);
  for (auto& laser : board().mRowLaserList) EXPECT_EQ(laser->mType, game::kChallengeItemType);
  // Items stand on 80-unit cells.
  EXPECT_EQ(board().mFakerList[1]->transform().anchoredPosition(), (eng::Vec2{80, 160}));
}

TEST_F(ChallengeBoard, BricksBrokenInOneTurnScoreACombo) {
  run.SetLevel({{1, 1, 1, 1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 0}}, {{1, 1, 1, 1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 0}});
  run.ShowGame();
  Break(0, 0);
  Break(0, 1);
  Break(0, 2);
  EXPECT_EQ(board().mCurrentScore, 10 + 20 + 30);
  EXPECT_EQ(board().GetCurrentBreakBrickScore(), 30);
  // A brick's cell is cleared in both grids.
  EXPECT_EQ(board().mBoardBrickList[0][0], 0);
  EXPECT_EQ(board().mBoardValueList[0][0], 0);
  EndTurn();
  Break(0, 3);
  EXPECT_EQ(board().mCurrentScore, 70);
}

TEST_F(ChallengeBoard, HitsAndHalvingKeepTheValueGridEqualToTheNumbers) {
  run.SetLevel({{1, -2, 0}}, {{9, 2, 0}});
  run.ShowGame();
  run.BrickAt(0, 0)->BrickHit();
  EXPECT_EQ(board().mBoardValueList[0][0], 8);
  board().BricksCutValue();
  EXPECT_EQ(run.BrickAt(0, 0)->mRank, 4);
  EXPECT_EQ(board().mBoardValueList[0][0], 4);
  EXPECT_EQ(run.BrickAt(0, 1)->mRank, 1);
  EXPECT_EQ(board().mBoardValueList[0][1], 1);
}

TEST_F(ChallengeBoard, BreakingTheLastBrickClearsAtTheNextTurnWithoutAMove) {
  // The last floor holds only a coin: coins, balls and lasers left do not count.
  run.SetLevel({{1, 0, 0}, {0, 3, 8}}, {{1, 0, 0}, {0, 0, 0}});
  run.ShowGame();
  Break(0, 0);
  EXPECT_TRUE(board().mFinishedGame());
  EXPECT_FALSE(run.screen->mFinishedGame);  // the win waits for the end of the turn
  const float y = FieldY();
  EndTurn();
  EXPECT_TRUE(run.screen->mFinishedGame);
  EXPECT_FLOAT_EQ(FieldY(), y);
  EXPECT_EQ(board().mCurrentScore, 10);
}

TEST_F(ChallengeBoard, BricksLeftOrFloorsToComeKeepTheLevelOpen) {
  run.SetColumnLevel(12, 1);
  run.ShowGame();
  for (int r = 0; r < 10; ++r) Break(r, 4);
  EXPECT_FALSE(board().CheckFinishGame());  // two floors are still to come
  EndTurn();
  EndTurn();
  EXPECT_FALSE(board().CheckFinishGame());  // they came in with a brick each
  Break(10, 4);
  Break(11, 4);
  EXPECT_TRUE(board().CheckFinishGame());
}

TEST_F(ChallengeBoard, AContinueBreaksThreeFloorsFromTheLostRowAndMayClearTheLevel) {
  run.SetColumnLevel(5, 50);
  run.ShowGame();
  run.screen->GameOver(1);
  run.Frame();
  run.screen->GameContinue();
  EXPECT_NE(run.BrickAt(0, 4), nullptr);
  EXPECT_EQ(run.BrickAt(1, 4), nullptr);
  EXPECT_EQ(run.BrickAt(2, 4), nullptr);
  EXPECT_EQ(run.BrickAt(3, 4), nullptr);
  EXPECT_NE(run.BrickAt(4, 4), nullptr);
  EXPECT_EQ(run.screen->gameOverFloorIndex, -1);
  // Removal scores the breaks but does not carry the combo into the turn.
  EXPECT_EQ(board().mCurrentScore, 60);
  EXPECT_EQ(board().mBreakBrickNumPerShoot, 0);
  // Without a stored row a continue does nothing.
  run.screen->GameContinue();
  EXPECT_NE(run.BrickAt(0, 4), nullptr);

  // The last brick, with every floor on the field: the continue clears the level at once; the
  // win shows once the offer has closed.
  Break(4, 4);
  run.screen->GameOver(0);
  run.screen->GameContinue();
  EXPECT_TRUE(board().mFinishedGame());
  run.Frames(2);
  EXPECT_FALSE(run.screen->mFinishedGame);
  run.control->uiOneMoreChance->Close(false);
  run.Frames(2);
  EXPECT_TRUE(run.screen->mFinishedGame);
}

TEST_F(ChallengeBoard, BreakBottomRowTakesTheLowestFloorThatStillHasABrick) {
  run.SetLevel({{1, 0}, {0, 0}, {3, 1}, {1, 1}}, {{1, 0}, {0, 0}, {0, 5}, {5, 5}});
  run.ShowGame();
  Break(0, 0);
  board().BricksCutRow();
  EXPECT_EQ(run.BrickAt(2, 1), nullptr);
  EXPECT_NE(run.BrickAt(3, 0), nullptr);
  EXPECT_EQ(run.CountLive<game::NewAddCoin>(), 1);  // items of that floor stay
  board().BricksCutRow();
  board().BricksCutRow();  // nothing left: nothing happens
  EXPECT_EQ(board().LowestFloorWithBrick(), -1);
}

TEST_F(ChallengeBoard, LasersReachTheNewestTenFloors) {
  // Twelve floors, a brick in column 2 on each; the column laser on floor 11.
  Floors codes, values;
  for (int f = 0; f < 12; ++f) {
    codes.push_back({0, 0, 1, 0, 0, 0, 0, 0, 0});
    values.push_back({0, 0, 9, 0, 0, 0, 0, 0, 0});
  }
  codes[11][5] = game::cell::kColumnLaser;
  run.SetLevel(codes, values);
  run.ShowGame();
  EndTurn();
  EndTurn();
  ASSERT_EQ(board().mAllBricks.size(), 12u);
  auto column = board().GetColumnBricks(2);
  ASSERT_EQ(column.size(), 10u);
  EXPECT_EQ(column.front()->mRow, 2);
  EXPECT_EQ(column.back()->mRow, 11);
  auto cross = board().GetCrossBricks(11, 2);
  EXPECT_EQ(cross.size(), 10u);  // the crossing brick once
}

TEST_F(ChallengeBoard, FloorMovesWaitWhileAPopUpIsOpen) {
  run.SetColumnLevel(12, 5);
  run.ShowGame();
  const float y = FieldY();
  run.screen->PauseGame();
  run.Frame();
  ASSERT_TRUE(run.screen->GetPauseState());
  EndTurn();
  EXPECT_FLOAT_EQ(FieldY(), y);
  EXPECT_EQ(board().mCurrentFloorIndex, 10);  // the floor entered, the move waits
  run.control->uiPause->Close(false);
  run.Seconds(0.5f);
  EXPECT_FLOAT_EQ(FieldY(), y - 80);
}

TEST_F(ChallengeBoard, LeavingClearsTheFieldAndStopsItsSequences) {
  run.SetColumnLevel(12, 5);
  run.ShowGame();
  EndTurn();
  board().NextFloor();
  run.screen->GameGiveUp();
  const float y = FieldY();
  run.Seconds(1);
  EXPECT_FLOAT_EQ(FieldY(), y);  // the pending move died with the field
  EXPECT_EQ(run.CountLive<game::NewBrick>(), 0);
  EXPECT_TRUE(board().mAllBricks.empty());
  EXPECT_FALSE(run.screen->mFinishedGame);
}

}  // namespace
