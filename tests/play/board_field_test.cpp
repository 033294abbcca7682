/*
 * Tests the classic game's field: the rows of piece codes and values, the objects built from them,
 * and the moves that change both. A case usually loads a saved board through the fixture, calls
 * one Board method and compares the two grids, the live bricks and the stored save. Row 0 is the
 * oldest and lowest floor and the last row the newest, and the field moves down by 100 for each
 * floor. Slides and pulses are tweens, so some checks come only after time or a frame has been
 * run.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/services/LogCapture.h"
#include "engine/tween/Tween.h"
#include "play/Board.h"
#include "play/NewAddBall.h"
#include "play/NewBrick.h"
#include "play/NewDoubleLife.h"
#include "play/NewRowlaser.h"
#include "save/DataUser.h"
#include "save/GameSaveData.h"
#include "tests/support/PlayFixture.h"
#include "ui/UIGame.h"

using game::Board;
using game::DataUser;
using game::NewBrick;

namespace {

using BoardField = playtest::PlayFixture;

// Counts the brick objects, not the codes in the grid, so tests can tell whether the pieces
// themselves went away too.
int LiveBricks(const Board& b) {
  int n = 0;
  for (const auto& row : b.mAllBricks)
    for (const auto& brick : row) n += brick ? 1 : 0;
  return n;
}

TEST_F(BoardField, FreshGameShowsOneBrickOneExtraBallAndSlidesOneFloor) {
  ui->gameObject()->SetActive(true);
  board->StartCheckPointNewGame(1);
  EXPECT_EQ(ui->mCurrentScore, 1);
  ASSERT_EQ(board->mBoardBrickList.size(), 1u);
  const auto& floor = board->mBoardBrickList[0];
  // In the grid, code 1 is a brick and code 2 an extra ball; the first floor holds one of each.
  EXPECT_EQ(std::count(floor.begin(), floor.end(), 1), 1);
  EXPECT_EQ(std::count(floor.begin(), floor.end(), 2), 1);
  // With parentheses this is seven cells of 1; with braces it would be a row of the two cells 7
  // and 1.
  EXPECT_EQ(board->mBoardValueList[0], game::IntRow(7, 1));
  EXPECT_EQ(board->mLastFloorBrickNum, 1);
  // A quarter second in, the slide has begun, and by 0.55 s it must have ended exactly one floor
  // lower. Checking both times tells a slide from a jump.
  RunSeconds(0.25f);
  EXPECT_LT(board->transform().anchoredPosition().y, Board::kStartAnchoredY);
  RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(board->transform().anchoredPosition().y, Board::kStartAnchoredY - 100);
  // The slide saved the board.
  EXPECT_EQ(DataUser::Instance()->GetDataUser().boardList, board->mBoardBrickList);
}

TEST_F(BoardField, CheckpointGameHoldsEmptyFloorsBelowAndARaisedRange) {
  ui->gameObject()->SetActive(true);
  board->StartCheckPointNewGame(40);
  ASSERT_EQ(board->mBoardBrickList.size(), 40u);
  // A game begun at checkpoint 40 has 40 floors at once: indices 0 to 38 are empty and only index
  // 39 has pieces. The field then moves down by 40 x 100 = 4000.
  for (int k = 0; k < 39; ++k) EXPECT_EQ(board->mBoardBrickList[k], game::IntRow(7, 0));
  const auto& top = board->mBoardBrickList[39];
  EXPECT_EQ(std::count(top.begin(), top.end(), 1), 3);  // [2, 3) raised to [3, 4)
  EXPECT_EQ(board->mLastFloorBrickNum, 3);
  RunSeconds(1.0f);
  EXPECT_FLOAT_EQ(board->transform().anchoredPosition().y, Board::kStartAnchoredY - 100 * 40);
}

TEST_F(BoardField, SavedGameComesBackWithItsNumbersAndFreshItems) {
  // The first list holds the codes and the second the values, oldest floor first. Two floors give
  // a current index of 1 and an offset of 200.
  LoadBoard({{1, 2, 0, 0, 1, 0, 8}, {0, 1, 1, 0, 5, 0, 0}}, {{1, 1, 1, 1, 0, 1, 1}, {2, 4, 2, 2, 2, 2, 2}});
  EXPECT_EQ(board->mCurrentFloorIndex, 1);
  EXPECT_EQ(BrickAt(0, 0)->mRank, 1);
  EXPECT_EQ(BrickAt(0, 4)->mRank, 1);  // a saved 0 comes back as 1
  // Cell (1, 1) was saved with 4, twice the 2 its neighbours hold, and comes back marked as
  // double; (1, 2) holds the plain 2 and does not.
  EXPECT_TRUE(BrickAt(1, 1)->mIsDouble);
  EXPECT_FALSE(BrickAt(1, 2)->mIsDouble);
  EXPECT_EQ(board->mRowLaserList.size(), 1u);
  EXPECT_EQ(board->mDoubleLifeList.size(), 1u);
  EXPECT_EQ(board->mLastFloorBrickNum, 2);
  EXPECT_FLOAT_EQ(board->transform().anchoredPosition().y, Board::kStartAnchoredY - 200);
}

TEST_F(BoardField, CellUpdatesKeepTheGridsInStep) {
  LoadBoard({{1, 1, 2, 0, 0, 0, 0}}, {{1, 1, 1, 1, 1, 1, 1}});
  // Four kinds of change: UpdateBrickValue takes one off, here 1 to 0; SetBrickValue writes a
  // number; RemoveOtherItem clears only an item's code; RemoveBrickItem clears the code, the value
  // and the brick object together.
  board->UpdateBrickValue(0, 0);
  board->SetBrickValue(0, 1, 7);
  board->RemoveOtherItem(0, 2);
  EXPECT_EQ(board->mBoardValueList[0][0], 0);
  EXPECT_EQ(board->mBoardValueList[0][1], 7);
  EXPECT_EQ(board->mBoardBrickList[0][2], 0);
  EXPECT_EQ(board->mBoardValueList[0][2], 1);  // an item's value stays
  board->RemoveBrickItem(0, 1);
  EXPECT_EQ(board->mBoardBrickList[0][1], 0);
  EXPECT_EQ(board->mBoardValueList[0][1], 0);
  EXPECT_FALSE(board->mAllBricks[0][1]);
}

TEST_F(BoardField, LaserQueriesSearchTheNewestNineFloors) {
  std::vector<std::vector<int32_t>> codes(13, game::IntRow(7, 0));
  std::vector<std::vector<int32_t>> values(13, game::IntRow(7, 50));
  for (int r = 0; r < 13; ++r) codes[r][2] = 1;  // a column of bricks
  codes[5] = {1, 0, 1, 0, 1, 0, 0};
  LoadBoard(codes, values);
  // Packs a position into one number, row x 10 + column, which is unambiguous because columns stay
  // below 10: 122 is row 12, column 2.
  auto rows = [](const std::vector<NewBrick*>& bricks) {
    std::vector<int> out;
    for (auto* b : bricks) out.push_back(b->mRow * 10 + b->mColumn);
    return out;
  };
  // With 13 floors the newest nine are rows 4 to 12, so the bricks in rows 0 to 3 of this column
  // are left out.
  EXPECT_EQ(rows(board->GetColumnBricks(2)), (std::vector<int>{42, 52, 62, 72, 82, 92, 102, 112, 122}));
  EXPECT_EQ(rows(board->GetRowBricks(5)), (std::vector<int>{50, 52, 54}));
  // The row comes first and then the rest of the column; the brick at (5, 2), which lies on both,
  // is listed once, so a laser does not hit it twice.
  EXPECT_EQ(rows(board->GetCrossBricks(5, 2)),
            (std::vector<int>{50, 52, 54, 42, 62, 72, 82, 92, 102, 112, 122}));
  // A row beyond the field gives an empty list.
  EXPECT_TRUE(board->GetRowBricks(40).empty());
}

TEST_F(BoardField, CheckpointRecordedWhenTheLastBrickBreaksAboveTheFirstFloor) {
  LoadBoard({{0, 0, 0, 0, 0, 0, 0}}, {{1, 1, 1, 1, 1, 1, 1}});
  EXPECT_FALSE(board->ShowCheckPoint());  // floor index 0 never records one
  std::vector<std::vector<int32_t>> codes(10, game::IntRow(7, 0));
  codes[9][3] = 1;
  LoadBoard(codes, std::vector<std::vector<int32_t>>(10, game::IntRow(7, 1)));
  eng::LogCapture log;
  // The field's only brick still stands, so there is no checkpoint yet.
  EXPECT_FALSE(board->ShowCheckPoint());
  BrickAt(9, 3)->BrickHit();  // numbered 1: breaks, and the screen runs the checkpoint test
  EXPECT_TRUE(log.Contains("New CheckPoint = 10"));
  // The recorded number counts floors from 1: floor index 9 gives checkpoint 10.
  EXPECT_EQ(DataUser::Instance()->GetCheckPoint(), 10);
}

TEST_F(BoardField, BottomRowPropClearsTheLowestFloorWithBricks) {
  std::vector<std::vector<int32_t>> codes(6, game::IntRow(7, 0));
  codes[4] = {0, 1, 0, 0, 0, 0, 2};
  codes[5] = {1, 1, 0, 0, 0, 0, 0};
  LoadBoard(codes, std::vector<std::vector<int32_t>>(6, game::IntRow(7, 9)));
  board->BricksCutRow();
  Frame();
  // Floor 4 loses its brick but keeps the extra ball. The two bricks of floor 5 above it are the
  // ones still counted on the next line.
  EXPECT_EQ(board->mBoardBrickList[4], (game::IntRow{0, 0, 0, 0, 0, 0, 2}));
  EXPECT_EQ(LiveBricks(*board), 2);
  EXPECT_EQ(DataUser::Instance()->GetDataUser().boardList[4], board->mBoardBrickList[4]);
}

TEST_F(BoardField, BottomRowPropOnAnEmptyFieldDoesNothing) {
  LoadBoard({{0, 2, 0, 0, 0, 0, 0}}, {{1, 1, 1, 1, 1, 1, 1}});
  // Any save would replace this 0 with the user's data, so finding it unchanged proves that
  // nothing was written. The extra ball on the board does not count as something to clear.
  game::GameSaveData::Instance()->Save<int>("DataUserSave", 0);  // a marker: no save may follow
  board->BricksCutRow();
  EXPECT_EQ(game::GameSaveData::Instance()->GetData("DataUserSave"), "0");
}

TEST_F(BoardField, HalvingPropHalvesEveryBrickAndSaves) {
  LoadBoard({{1, 1, 1, 0, 0, 0, 0}}, {{9, 2, 1, 1, 1, 1, 1}});
  board->BricksCutValue();
  // Halving rounds up: 9 becomes 5, 2 becomes 1, and 1 stays 1, so the prop alone cannot break a
  // brick.
  EXPECT_EQ(BrickAt(0, 0)->mRank, 5);
  EXPECT_EQ(BrickAt(0, 1)->mRank, 1);
  EXPECT_EQ(BrickAt(0, 2)->mRank, 1);
  EXPECT_EQ(DataUser::Instance()->GetBoardValueList()[0], (game::IntRow{5, 1, 1, 1, 1, 1, 1}));
}

TEST_F(BoardField, ContinueClearsThreeFloorsAndSkipsMissingOnes) {
  std::vector<std::vector<int32_t>> codes(5, game::IntRow(7, 1));
  for (auto& floor : codes) floor[6] = 2;
  LoadBoard(codes, std::vector<std::vector<int32_t>>(5, game::IntRow(7, 3)));
  board->ContinueGame(3);
  Frame();
  // Five floors of six bricks make 30. Having 18 left means two floors were cleared, as the third
  // one the continue reaches for lies past the top of the board. The extra balls stay.
  EXPECT_EQ(LiveBricks(*board), 18);
  EXPECT_EQ(board->mBoardBrickList[4], (game::IntRow{0, 0, 0, 0, 0, 0, 2}));
}

TEST_F(BoardField, EndingTheFieldRemovesEveryPieceAndCancelsThePendingSlide) {
  StartGame();
  // Sets off a slide that is still waiting when the field is torn down. Had it survived, it would
  // save the board when it ended, so the save is noted after the teardown and compared two seconds
  // later.
  board->NextFloor();
  board->DestroyAllChild();
  const std::string saved = game::GameSaveData::Instance()->GetData("DataUserSave");
  RunSeconds(2);
  EXPECT_TRUE(board->mBoardBrickList.empty());
  EXPECT_TRUE(board->mBrickParent->children().empty());
  EXPECT_EQ(game::GameSaveData::Instance()->GetData("DataUserSave"), saved);
}

TEST_F(BoardField, WarningPulseStartsSixFloorsBelowTheNewestAndOnlyOnce) {
  std::vector<std::vector<int32_t>> codes(10, game::IntRow(7, 0));
  codes[2][0] = codes[3][0] = codes[4][0] = 1;
  LoadBoard(codes, std::vector<std::vector<int32_t>>(10, game::IntRow(7, 5)));
  // The newest floor has index 9, and 9 - 6 = 3: only the brick on floor 3 pulses, not those one
  // floor below or above.
  EXPECT_FALSE(BrickAt(2, 0)->IsWarning());
  EXPECT_TRUE(BrickAt(3, 0)->IsWarning());
  EXPECT_FALSE(BrickAt(4, 0)->IsWarning());
  // A continue looks at the field again on the same floor: the pulse already runs.
  const size_t running = eng::Tweens().ActiveCount();
  // Floor 20 does not exist, so nothing is cleared and only the look at the field repeats; a
  // second pulse would raise the number of active tweens.
  board->ContinueGame(20);
  EXPECT_EQ(eng::Tweens().ActiveCount(), running);
}

TEST_F(BoardField, SavedFloorsOfAnotherLengthAreReadAsSevenCells) {
  struct Case {
    game::IntRow saved;
    game::IntRow read;
    int32_t lastFloorBricks;
  };
  // Short rows are filled up with empty cells. In the second case both bricks lie in the eighth
  // and ninth cells, so none is left and the last floor counts 0 bricks.
  const Case cases[] = {
      {{1, 2}, {1, 2, 0, 0, 0, 0, 0}, 1},
      {{0, 2, 0, 0, 0, 0, 0, 1, 1}, {0, 2, 0, 0, 0, 0, 0}, 0},  // cells past the seventh are dropped
      {{}, {0, 0, 0, 0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    eng::LogCapture log;
    // The value row has three cells in every case, so it too must grow to seven; the numbers it is
    // filled with are not checked.
    LoadBoard({c.saved}, {{1, 1, 1}});
    EXPECT_TRUE(log.Contains("Saved floor 0 has " + std::to_string(c.saved.size()) + " cells, not 7: read as 7"));
    ASSERT_EQ(board->mBoardBrickList.size(), 1u);
    EXPECT_EQ(board->mBoardBrickList[0], c.read);
    EXPECT_EQ(board->mBoardValueList[0].size(), 7u);
    EXPECT_EQ(board->mLastFloorBrickNum, c.lastFloorBricks);
    EXPECT_EQ(DataUser::Instance()->GetDataUser().boardList[0], c.read);  // saved back whole
  }
}

TEST_F(BoardField, GuideCountersAnswerTrueOnce) {
  EXPECT_TRUE(board->showAddBallGuide());
  EXPECT_FALSE(board->showAddBallGuide());
  // Every guide keeps its own counter: the add-ball one is used up by now, yet the other two still
  // answer true.
  EXPECT_TRUE(board->showFakerGuide());
  EXPECT_TRUE(board->showDoubleLifeGuide());
  EXPECT_EQ(game::GameSaveData::Instance()->LoadInt("AddBallShowTimes"), 2);
}

}  // namespace
