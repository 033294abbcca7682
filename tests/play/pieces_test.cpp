/*
 * Checks how the bricks, items and balls of the field act on a board, player and pool that the
 * shared fixture supplies. A test lays the field out as two grids, one of piece codes and one of
 * numbers, with row 0 as the oldest floor. It then calls a piece's hit method directly, which
 * keeps flight and collision out of the result, or lets a volley do the hitting. Results are read
 * both from the pieces and from the board's own lists, since the two have to agree.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Audio.h"
#include "engine/ui/Graphic.h"
#include "play/Board.h"
#include "play/LayerManager.h"
#include "play/NewAddBall.h"
#include "play/NewAddCoin.h"
#include "play/NewBall.h"
#include "play/NewBrick.h"
#include "play/NewColumnLaser.h"
#include "play/NewCrossLaser.h"
#include "play/NewDoubleLife.h"
#include "play/NewFaker.h"
#include "play/NewRowlaser.h"
#include "play/Player.h"
#include "play/Speaker.h"
#include "play/WidgetPool.h"
#include "save/DataUser.h"
#include "tests/support/PlayFixture.h"
#include "ui/UIGame.h"

using eng::Color;
using game::NewBall;
using game::NewBrick;

namespace {

using Pieces = playtest::PlayFixture;

// Searches the children of the brick parent, skipping an object whose destruction is already
// requested, so a used-up piece reads as missing although it may still hang in the scene. Gives
// null when the cell holds no piece of type T.
template <class T>
T* PieceAt(const game::Board& board, int row, int column) {
  for (const auto& child : board.mBrickParent->children())
    if (auto* p = child->GetComponent<T>(); p && !child->IsDestroyRequested() && p->mRow == row && p->mColumn == column)
      return p;
  return nullptr;
}

// On floor 20 the numbers 8 and 16 share a colour while 7 has another.
TEST_F(Pieces, BrickColourFollowsItsNumber) {
  std::vector<std::vector<int32_t>> codes(20, game::IntRow(7, 0));
  codes[19] = {1, 1, 1, 1, 0, 0, 0};
  std::vector<std::vector<int32_t>> values(20, game::IntRow(7, 1));
  values[19] = {7, 8, 16, 0, 1, 1, 1};  // ordinary numbers on floor 20
  LoadBoard(codes, values);
  EXPECT_EQ(BrickAt(19, 0)->FaceColor(), Color::FromBytes(240, 180, 30));
  EXPECT_EQ(BrickAt(19, 1)->FaceColor(), Color::FromBytes(60, 100, 230));
  EXPECT_EQ(BrickAt(19, 2)->FaceColor(), Color::FromBytes(60, 100, 230));
  // A brick loaded with the number 0 stands with rank 1 and shows it, so a brick on the field has
  // at least one hit to take.
  EXPECT_EQ(BrickAt(19, 3)->mRank, 1);
  EXPECT_EQ(BrickAt(19, 3)->mRankText->text, "1");
}

// The doubled state belongs to the brick, not to its present number: 40 on floor 20 is doubled, 19
// beside it is not.
TEST_F(Pieces, DoubledBrickKeepsItsColoursWhileItStands) {
  std::vector<std::vector<int32_t>> codes(20, game::IntRow(7, 0));
  codes[19][0] = codes[19][1] = 1;
  std::vector<std::vector<int32_t>> values(20, game::IntRow(7, 20));
  values[19][0] = 40;
  values[19][1] = 19;
  LoadBoard(codes, values);
  NewBrick* doubled = BrickAt(19, 0);
  EXPECT_TRUE(doubled->mIsDouble);
  EXPECT_EQ(doubled->FaceColor(), Color::FromBytes(230, 60, 100));
  // Twenty-one hits take 40 down to 19, below the floor's 20, where a choice made from the current
  // number would switch to the ordinary colours.
  for (int i = 0; i < 21; ++i) doubled->BrickHit();
  EXPECT_EQ(doubled->mRank, 19);
  EXPECT_EQ(doubled->FaceColor(), Color::FromBytes(160, 50, 230));  // doubled colours, 19 mod 4
  // Hits are written through to the board's list as well.
  EXPECT_EQ(board->mBoardValueList[19][0], 19);
  EXPECT_FALSE(BrickAt(19, 1)->mIsDouble);  // rebuilt with 19 on floor 20: ordinary
  EXPECT_EQ(BrickAt(19, 1)->FaceColor(), Color::FromBytes(40, 180, 140));
}

// The brick with 3 goes to 2 and makes one sound. The brick with 1 breaks: code, number and brick
// entry are all cleared and one burst leaves the pool, without a hit sound.
TEST_F(Pieces, BreakingClearsTheCellWithABurstAndNoHitSound) {
  LoadBoard({{1, 1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0}}, {{1, 3, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2, 2}});
  audio.ClearPlayed();
  const size_t freeBursts = game::WidgetPool::Instance()->brickBreakEffects.size();
  BrickAt(0, 1)->BrickHit();
  EXPECT_EQ(audio.Played().size(), 1u);  // the hit sound
  EXPECT_EQ(board->mBoardValueList[0][1], 2);
  audio.ClearPlayed();
  BrickAt(0, 0)->BrickHit();
  EXPECT_TRUE(audio.Played().empty());
  EXPECT_EQ(board->mBoardBrickList[0][0], 0);
  EXPECT_EQ(board->mBoardValueList[0][0], 0);
  EXPECT_FALSE(board->mAllBricks[0][0]);
  EXPECT_EQ(game::WidgetPool::Instance()->brickBreakEffects.size(), freeBursts - 1);
}

// Column 3 is the middle one, straight above the launcher. The number 30 is high enough for the
// brick to outlast three balls, and the exact count of hits is left open.
TEST_F(Pieces, BallsBounceOffBricksAndEachContactCounts) {
  LoadBoard({{0, 0, 0, 1, 0, 0, 0}}, {{5, 5, 5, 30, 5, 5, 5}});
  ui->mCurrentBallsNum = 3;
  player->StarNewGame();
  DragAt(90);
  RunUntil([&] { return board->mCurrentFloorIndex == 1; }, 60);
  NewBrick* brick = BrickAt(0, 3);
  ASSERT_TRUE(brick);
  EXPECT_LT(brick->mRank, 30);
  EXPECT_EQ(board->mBoardValueList[0][3], brick->mRank);
}

// The first hit empties the cell and pays out at once, so a second ball touching the item in the
// same step gains nothing: three calls give one ball, one coin and two sounds.
TEST_F(Pieces, ExtraBallAndCoinAreUsedUpAtOnce) {
  LoadBoard({{2, 3, 0, 0, 0, 0, 0}}, {{1, 1, 1, 1, 1, 1, 1}});
  const int coins = game::DataUser::Instance()->GetDataUser().coins;
  const int stock = ui->mCurrentBallsNum;
  audio.ClearPlayed();
  auto* addBall = PieceAt<game::NewAddBall>(*board, 0, 0);
  auto* coin = PieceAt<game::NewAddCoin>(*board, 0, 1);
  ASSERT_TRUE(addBall && coin);
  addBall->AddBallHit();
  addBall->AddBallHit();  // the same step: ignored
  coin->AddCoinHit();
  EXPECT_EQ(ui->mCurrentBallsNum, stock + 1);
  EXPECT_EQ(game::DataUser::Instance()->GetDataUser().coins, coins + 1);
  EXPECT_EQ(ui->mCoin->text, std::to_string(coins + 1));
  EXPECT_EQ(board->mBoardBrickList[0], game::IntRow(7, 0));
  EXPECT_EQ(audio.Played().size(), 2u);
  Frame();
  EXPECT_FALSE(PieceAt<game::NewAddBall>(*board, 0, 0));
}

// A life raises a ball's rank from 1 to 2 and ignores that ball's next touch, while another ball
// still gets its own.
TEST_F(Pieces, DoubleLifeOncePerBallAndGoneAfterTheNextSlide) {
  LoadBoard({{5, 0, 0, 0, 0, 0, 0}}, {{1, 1, 1, 1, 1, 1, 1}});
  auto* life = PieceAt<game::NewDoubleLife>(*board, 0, 0);
  NewBall* first = FlyingBall();
  NewBall* second = FlyingBall();
  life->DoubleLifeHit(first);
  life->DoubleLifeHit(first);
  life->DoubleLifeHit(second);
  EXPECT_EQ(first->mRank, 2);
  EXPECT_EQ(second->mRank, 2);
  EXPECT_TRUE(first->ShowsDoubleLife());
  NewBall* split = game::WidgetPool::Instance()->PopBall();
  // A ball started as a split one gains nothing from the item and keeps rank 1.
  split->InitForFaker(player->mGun.Get(), {1, 1, 1}, {0, 8}, nullptr);
  life->DoubleLifeHit(split);
  EXPECT_EQ(split->mRank, 1);
  EXPECT_EQ(board->mBoardBrickList[0][0], 5);  // stays until the end of the turn
  board->UpdateSituation();
  EXPECT_EQ(board->mBoardBrickList[0][0], 0);
  Frame();
  EXPECT_FALSE(PieceAt<game::NewDoubleLife>(*board, 0, 0));
}

// A slide removes a laser that has fired and leaves one that has not. Three firings take the
// bricks in its row from 9 to 6.
TEST_F(Pieces, UntouchedLaserStaysAndEveryBallFiresItAgain) {
  LoadBoard({{1, 1, 8, 1, 0, 0, 0}}, {{9, 9, 1, 9, 1, 1, 1}});
  auto* laser = PieceAt<game::NewRowlaser>(*board, 0, 2);
  board->UpdateSituation();
  EXPECT_EQ(board->mBoardBrickList[0][2], 8);
  for (int ball = 0; ball < 3; ++ball) laser->RowLaserHit(nullptr);
  EXPECT_EQ(BrickAt(0, 0)->mRank, 6);
  EXPECT_EQ(BrickAt(0, 3)->mRank, 6);
  board->UpdateSituation();
  EXPECT_EQ(board->mBoardBrickList[0][2], 0);
}

// With 13 floors the newest nine are rows 4 to 12. The laser itself stands in row 12, so rows 4 to
// 11 drop from 20 to 19 and row 3 is out of reach.
TEST_F(Pieces, ColumnLaserReachesTheNewestNineFloorsOnly) {
  std::vector<std::vector<int32_t>> codes(13, game::IntRow(7, 0));
  for (int r = 0; r < 13; ++r) codes[r][4] = 1;
  codes[12][4] = 9;
  LoadBoard(codes, std::vector<std::vector<int32_t>>(13, game::IntRow(7, 20)));
  PieceAt<game::NewColumnLaser>(*board, 12, 4)->ColumnLaserHit(nullptr);
  EXPECT_EQ(BrickAt(3, 4)->mRank, 20);
  for (int r = 4; r < 12; ++r) EXPECT_EQ(BrickAt(r, 4)->mRank, 19) << r;
}

// Three bricks share the laser's row and two its column, which makes five.
TEST_F(Pieces, CrossLaserHitsTheCrossingOnce) {
  std::vector<std::vector<int32_t>> codes(6, game::IntRow(7, 0));
  codes[3] = {1, 1, 10, 1, 0, 0, 0};
  codes[1][2] = codes[5][2] = 1;
  LoadBoard(codes, std::vector<std::vector<int32_t>>(6, game::IntRow(7, 10)));
  audio.ClearPlayed();
  PieceAt<game::NewCrossLaser>(*board, 3, 2)->CrossLaserHit(nullptr);
  // Counts bricks at exactly 9: one struck twice would stand at 8 and be missed. Cells without a
  // brick hold an empty handle, hence the test of b first.
  int hit = 0;
  for (auto& row : board->mAllBricks)
    for (auto& b : row) hit += b && b->mRank == 9 ? 1 : 0;
  EXPECT_EQ(hit, 5);
  EXPECT_EQ(audio.Played().front().clip, "HitLaser");
}

// Neither the ball that was split nor the new one, which is appended at index 1, can be split by
// this faker again, so the flight list stays at two.
TEST_F(Pieces, FakerSplitsABallOnceAndMovesItToItsCentre) {
  LoadBoard({{0, 0, 6, 0, 0, 0, 0}}, {{1, 1, 1, 1, 1, 1, 1}});
  auto* faker = PieceAt<game::NewFaker>(*board, 0, 2);
  NewBall* ball = FlyingBall();
  faker->FakerHit(ball);
  EXPECT_EQ(player->mShootedBalls.size(), 2u);
  EXPECT_EQ(ball->transform().position().xy(), faker->transform().position().xy());
  faker->FakerHit(ball);
  faker->FakerHit(player->mShootedBalls[1].Get());
  EXPECT_EQ(player->mShootedBalls.size(), 2u);
}

// Coins and stock are recorded before the load, because loading is what brings row 0 to the
// deadline. Codes 2, 3 and 8 are wiped there with no payout, and the bricks stay.
TEST_F(Pieces, DeadlineRemovesItemsWithoutEffectAndReportsEveryBrick) {
  std::vector<std::vector<int32_t>> codes(8, game::IntRow(7, 0));
  codes[0] = {1, 2, 1, 3, 1, 8, 0};
  const int coins = game::DataUser::Instance()->GetDataUser().coins;
  const int stock = 4;
  ui->mCurrentBallsNum = stock;
  LoadBoard(codes, std::vector<std::vector<int32_t>>(8, game::IntRow(7, 3)));
  // Eight floors: the oldest stands in the deadline once the field has moved into place.
  EXPECT_EQ(ui->gameOverFloorIndex, 0);
  EXPECT_EQ(board->mBoardBrickList[0], (game::IntRow{1, 0, 1, 0, 1, 0, 0}));
  EXPECT_EQ(ui->mCurrentBallsNum, stock);
  EXPECT_EQ(game::DataUser::Instance()->GetDataUser().coins, coins);
}

// A moving ball whose vertical speed is under 0.5 gets 0.5 in the direction it had, so it can't
// run back and forth almost level; a vertical speed of exactly 0 becomes -0.5. The horizontal part
// is unchanged, and a ball at rest stays at rest.
TEST_F(Pieces, BallWallRule) {
  const std::pair<eng::Vec2, eng::Vec2> cases[] = {
      {{7.99f, 0.3f}, {7.99f, 0.5f}}, {{7.99f, 0}, {7.99f, -0.5f}}, {{7.9f, -1.2f}, {7.9f, -1.2f}},
      {{-3, -0.2f}, {-3, -0.5f}},     {{0, 0}, {0, 0}},             {{1, 0.5f}, {1, 0.5f}}};
  for (auto [in, out] : cases) EXPECT_EQ(NewBall::ApplyWallRule(in), out);
}

// The first landing spends the extra life: the vertical speed is turned from -7 to 7, and the ball
// is set on the launcher's height. The second landing recycles it.
TEST_F(Pieces, DoubleLifeBallBouncesOnceFromTheLauncherLine) {
  StartGame();
  NewBall* ball = FlyingBall();
  ball->DoubleLife();
  ball->mRigibody->SetVelocity({3, -7});
  ball->CheckDead();
  EXPECT_EQ(ball->velocity(), (eng::Vec2{3, 7}));
  EXPECT_FLOAT_EQ(ball->transform().position().y, player->mGun->transform().position().y);
  EXPECT_FALSE(ball->ShowsDoubleLife());
  EXPECT_FALSE(ball->isRecycled);
  ball->CheckDead();
  EXPECT_TRUE(ball->isRecycled);
  EXPECT_EQ(ball->velocity(), (eng::Vec2{0, 0}));
}

// A recall overrides the extra life: the ball ends with rank 0 rather than bouncing back.
TEST_F(Pieces, RecalledBallWithAnExtraLifeDiesAtTheEndOfTheDrop) {
  StartGame();
  NewBall* ball = FlyingBall();
  ball->DoubleLife();
  Frames(20);
  ball->FallDown();
  EXPECT_EQ(ball->layer(), game::layers::kFallingBall);
  ball->FallDown();  // already falling: ignored
  RunSeconds(0.45f);
  EXPECT_TRUE(ball->isRecycled);
  EXPECT_EQ(ball->mRank, 0);
}

// The stored velocity is multiplied by 1.8: 8 becomes 14.4.
TEST_F(Pieces, SpeedUpScalesTheNextShot) {
  NewBall* ball = game::WidgetPool::Instance()->PopBall();
  ball->InitForNormal(player->mGun.Get(), {1, 1, 1}, {0, 8}, nullptr);
  ball->SpeedUp();
  EXPECT_NEAR(ball->mVelocity.y, 14.4f, 1e-5);
}

}  // namespace
