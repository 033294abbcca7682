/*
 * Checks the launcher through whole turns: aiming by drag, firing a volley, landing, recall,
 * pause, speed-up and giving up. A release fills the player's stock of waiting balls; they move
 * one after another into the flight list, then into the list of landed balls, and finally back to
 * the pool. Tests step the scene by frames or game seconds and read these lists between steps.
 * Turns run one at a time, so a test that fires again first waits for the last turn to finish.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "play/Board.h"
#include "play/FlyingBalls.h"
#include "play/LayerManager.h"
#include "play/NewBall.h"
#include "play/Player.h"
#include "play/WidgetPool.h"
#include "save/DataFastVolleys.h"
#include "tests/support/PlayFixture.h"
#include "ui/UIControl.h"
#include "ui/UIGame.h"

using game::NewBall;
using game::Player;

namespace {

// The label is brought up to date by StarNewGame, which is why it follows the change of stock.
struct Shooter : playtest::PlayFixture {
  /// A fresh game whose volleys hold `balls` balls, the launcher's label showing them.
  void StartWithBalls(int balls) {
    StartGame();
    ui->mCurrentBallsNum = balls;
    player->StarNewGame();
  }
};

// Angles run counter-clockwise from the right: 0 is level to the right, 90 straight up. The speed
// has no influence.
float Degrees(eng::Vec2 v) { return std::atan2(v.y, v.x) * eng::kRadToDeg; }
std::string Label(const Player& p) { return p.mBallsNumText->text; }

// Aim is held between 8 and 172 degrees. Angles below the horizon go to the nearer side, with the
// divide at straight down: -89 gives 8 and -91 gives 172.
TEST(ShooterAim, ClampKeepsShotsAboveTheFlat) {
  const std::pair<float, float> cases[] = {{90, 90}, {3, 8}, {175, 172}, {-10, 8}, {-170, 172},
                                           {0, 8},   {180, 172}, {8, 8}, {172, 172}, {-89, 8}, {-91, 172}};
  for (auto [in, out] : cases) EXPECT_FLOAT_EQ(Player::ClampAngle(in), out) << in;
}

// The requested -10 degrees is first clamped to 8, and the speed is read from the control at the
// moment of the call.
TEST_F(Shooter, VelocityHasTheBallSpeedWhateverTheStock) {
  eng::Vec2 v = player->GetBalllVelocity(-10);
  EXPECT_NEAR(v.Length(), 8, 1e-4);
  EXPECT_NEAR(Degrees(v), 8, 1e-3);
  control->mBallSpeed = 10;
  EXPECT_NEAR(player->GetNewBalllVelocity(200).Length(), 10, 1e-4);
}

// The threshold is 80 along an axis, not along the line of the drag: 79 across and 79 up is about
// 112 long and still fires nothing, while 80 straight up fires.
TEST_F(Shooter, ADragUnderTheThresholdFiresNothing) {
  StartGame();
  ui->mCurrentBallsNum = 3;
  Drag({500, 600}, {579, 679});
  Frames(30);
  EXPECT_FALSE(player->TurnInProgress());
  EXPECT_TRUE(player->mBalls.empty());
  Drag({500, 600}, {500, 680});
  Frames(2);
  // After two frames a ball may already have left, so waiting and flying balls are added up.
  EXPECT_EQ(player->mBalls.size() + player->mShootedBalls.size(), 3u);
}

// The launcher points up at rotation 0, so an aim of 135 degrees turns it by 135 - 90 = 45.
TEST_F(Shooter, DraggingTurnsTheLauncherAndShowsTheGuide) {
  StartGame();
  PointerDown({500, 600});
  PointerMove({400, 700});  // up and to the left: 135°
  EXPECT_TRUE(player->mLine->activeSelf());
  EXPECT_NEAR(player->mGun->transform().localRotation(), 45, 1e-3);
  EXPECT_EQ(player->mLineRenderer->positionCount(), 2);
  PointerUp({400, 700});
  EXPECT_FALSE(player->mLine->activeSelf());
  EXPECT_EQ(player->mLineRenderer->positionCount(), 0);
}

// The release only fills the stock; the launches follow in later frames. The label shows what is
// still waiting, from x4 after the first launch to an empty text, not x0, after the last.
TEST_F(Shooter, VolleyLeavesEveryTenthOfASecondAndTheLabelCountsDown) {
  StartWithBalls(5);
  EXPECT_EQ(Label(*player), "x5");
  DragAt(90);
  EXPECT_EQ(player->mBalls.size(), 5u);
  EXPECT_TRUE(player->mShootedBalls.empty());
  std::vector<double> launches;
  double start = scene->time().time;
  for (int f = 0; f < 60 && launches.size() < 5; ++f) {
    size_t before = player->mShootedBalls.size();
    Frame();
    if (player->mShootedBalls.size() > before) {
      launches.push_back(scene->time().time - start);
      EXPECT_EQ(Label(*player), launches.size() < 5 ? "x" + std::to_string(5 - launches.size()) : "");
    }
  }
  ASSERT_EQ(launches.size(), 5u);
  // A launch can only be seen at a frame's end, so the gap of 0.1 seconds is allowed to be off by
  // one and a half frames.
  for (size_t i = 1; i < launches.size(); ++i) EXPECT_NEAR(launches[i] - launches[i - 1], 0.1, 1.5 / 60);
  for (auto& ball : player->mShootedBalls) EXPECT_NEAR(Degrees(ball->mVelocity), 90, 1e-3);
}

// The launcher moves to the spot where the gathered balls lie, and a new floor comes in.
TEST_F(Shooter, TurnEndsAtTheFirstLandedBallAndAddsAFloor) {
  StartWithBalls(4);
  ASSERT_TRUE(PlayTurn(60));
  EXPECT_EQ(board->mCurrentFloorIndex, 1);
  EXPECT_EQ(ui->mCurrentScore, 2);
  EXPECT_FALSE(player->TurnInProgress());
  EXPECT_TRUE(player->mRecycleBalls.empty());
  // Compared with the current stock, not with 4, since an item hit during the turn may have added
  // a ball.
  EXPECT_EQ(Label(*player), "x" + std::to_string(ui->mCurrentBallsNum));
  EXPECT_FLOAT_EQ(player->mGun->transform().localPosition().x, player->mBall->transform().localPosition().x);
  EXPECT_NE(player->mGun->transform().localPosition().x, 0);  // a 60° shot lands away from the middle
  EXPECT_EQ(game::WidgetPool::Instance()->balls.size(), 50u);  // every ball is back
  EXPECT_EQ(eng::GameTime().timeScale, 1);
  EXPECT_EQ(control->mBallSpeed, 8);
}

// The press falls within a turn and the release after it. The drag of 300 is well over the
// threshold, so it would fire if the start of the drag had been recorded.
TEST_F(Shooter, ADragMadeDuringATurnIsDiscarded) {
  StartWithBalls(2);
  DragAt(80);
  Frames(20);
  ASSERT_TRUE(player->TurnInProgress());
  PointerDown({300, 600});
  PointerMove({300, 900});
  EXPECT_TRUE(player->beginDragPosition.IsZero());
  RunUntil([&] { return !player->TurnInProgress() && player->mRecycleBalls.empty(); }, 60);
  PointerUp({300, 900});
  Frames(3);
  EXPECT_FALSE(player->TurnInProgress());
  EXPECT_TRUE(player->mBalls.empty());
}

// The balls of a volley wait in the stock, not in the field: each is taken from the pool as it
// leaves, so the pool grows only by what is out at once, never by the size of the stock.
TEST_F(Shooter, AVolleyTakesItsBallsFromThePoolOnlyAsTheyLeave) {
  game::WidgetPool& pool = *game::WidgetPool::Instance();
  StartWithBalls(200);
  DragAt(90);
  EXPECT_EQ(player->mBalls.size(), 200u);
  EXPECT_EQ(pool.balls.size(), 50u);
  size_t mostOut = 0;
  // The condition also samples the flight list as it is polled, to find the highest number of
  // balls out together.
  ASSERT_TRUE(RunUntil(
      [&] {
        mostOut = std::max(mostOut, player->mShootedBalls.size());
        return !player->TurnInProgress() && player->mBalls.empty() && player->mRecycleBalls.empty();
      },
      120));
  EXPECT_LT(mostOut, 200u);
  // The pool grows past its 50 balls just as far as the flight list did: with 70 out at once it
  // would end at 70.
  EXPECT_EQ(pool.balls.size(), std::max<size_t>(50, mostOut));
}

// Six balls need little more than half a second, so none has landed when the list is checked, and
// all six still carry the speed 8 from the release.
TEST_F(Shooter, EveryBallOfAVolleyLeavesAtTheSpeedAimedAtTheRelease) {
  StartWithBalls(6);
  DragAt(90);
  control->mBallSpeed = 20;  // changes after the release do not reach the volley
  ASSERT_TRUE(RunUntil([&] { return player->mBalls.empty(); }, 5));
  ASSERT_EQ(player->mShootedBalls.size(), 6u);
  for (auto& ball : player->mShootedBalls) EXPECT_NEAR(ball->mVelocity.Length(), 8, 1e-4);
}

// Balls are reused, so one that was dropped by a recall must shed its falling and recycled flags,
// its layer, rank and scale before it flies again.
TEST_F(Shooter, BallsRecalledInOneTurnFlyAsFreshBallsInTheNext) {
  StartWithBalls(8);
  DragAt(70);
  // Long enough for some balls to be out and short enough for others to be waiting, so the recall
  // meets both kinds.
  RunSeconds(0.45f);
  ASSERT_FALSE(player->mBalls.empty());
  player->FallDown();
  ASSERT_TRUE(RunUntil([&] { return board->mCurrentFloorIndex == 1; }, 10));
  Settle();
  EXPECT_EQ(game::WidgetPool::Instance()->balls.size(), 50u);  // the unfired ones never left
  DragAt(110);
  ASSERT_TRUE(RunUntil([&] { return player->mShootedBalls.size() == 8; }, 5));
  for (auto& ball : player->mShootedBalls) {
    EXPECT_FALSE(ball->isFallingDown);
    EXPECT_FALSE(ball->isRecycled);
    EXPECT_EQ(ball->mRank, 1);
    EXPECT_EQ(ball->layer(), game::LayerManager::Instance()->LayerBall);
    EXPECT_EQ(ball->transform().localScale(), eng::Vec3(1, 1, 1));
    EXPECT_NEAR(Degrees(ball->mVelocity), 110, 1e-3);
  }
}

// The gauge passes the mark between 4.9 and 5.1 seconds after the shot. A click before that is
// ignored, one after it doubles the time scale, and the end of the turn sets the scale back to 1.
TEST_F(Shooter, SpeedUpWorksOnceTheGaugePassesNineTenths) {
  StartWithBalls(60);  // six seconds of firing: the turn outlasts the gauge
  player->Shoot(89);
  RunSeconds(0.5f);  // the gauge starts with the in-turn buttons
  RunSeconds(4.4f);
  player->ClickSpeedUp();
  EXPECT_EQ(eng::GameTime().timeScale, 1);
  RunSeconds(0.2f);
  player->ClickSpeedUp();
  EXPECT_EQ(eng::GameTime().timeScale, 2);
  ASSERT_TRUE(player->TurnInProgress());
  RunUntil([&] { return !player->TurnInProgress(); }, 60);
  EXPECT_EQ(eng::GameTime().timeScale, 1);
}

// Recall treats the two kinds of ball differently. Waiting balls are dropped from the stock list
// at once, which empties the label, and flying ones fall for under half a second. The turn then
// ends as usual and the player's total is still 30.
TEST_F(Shooter, RecallReturnsUnfiredBallsAndDropsTheFlyingOnes) {
  StartWithBalls(30);
  DragAt(70);
  RunSeconds(1.0f);
  const size_t flying = player->mShootedBalls.size();
  ASSERT_GT(flying, 5u);
  ASSERT_FALSE(player->mBalls.empty());
  player->FallDown();
  EXPECT_TRUE(player->mBalls.empty());
  EXPECT_EQ(Label(*player), "");
  for (auto& ball : player->mShootedBalls) EXPECT_TRUE(ball->isFallingDown);
  RunSeconds(0.45f);
  // Balls that have finished falling may still be in the flight list, marked as recycled.
  for (auto& ball : player->mShootedBalls) EXPECT_TRUE(ball->isRecycled);
  RunUntil([&] { return board->mCurrentFloorIndex == 1; }, 5);
  EXPECT_EQ(board->mCurrentFloorIndex, 1);
  EXPECT_EQ(ui->mCurrentBallsNum, 30);
}

// Pausing stops both the firing sequence and the motion of the balls. Resuming has to restart the
// first and give the second their velocity back.
TEST_F(Shooter, PauseFreezesTheVolleyAndResumeCarriesOn) {
  StartWithBalls(10);
  DragAt(75);
  RunSeconds(0.35f);
  const size_t firedBeforePause = player->mShootedBalls.size();
  player->PauseGame();
  Frames(10);  // a wait already running still fires its ball, then the sequence ends
  const size_t fired = player->mShootedBalls.size();
  EXPECT_LE(fired, firedBeforePause + 1);
  std::vector<eng::Vec3> where;
  for (auto& ball : player->mShootedBalls) where.push_back(ball->transform().position());
  RunSeconds(1);
  EXPECT_EQ(player->mShootedBalls.size(), fired);
  // Positions are compared exactly: a paused ball must not creep at all.
  for (size_t i = 0; i < where.size(); ++i) EXPECT_EQ(player->mShootedBalls[i]->transform().position(), where[i]);
  player->ContinueGame();
  RunSeconds(1.5f);
  EXPECT_TRUE(player->mBalls.empty());
  for (auto& ball : player->mShootedBalls) EXPECT_NEAR(ball->velocity().Length(), 8, 0.6f);
}

// Pausing stores a ball's velocity and sets it to zero. A second pause that stored it again would
// save that zero, and the ball would hang in the air after the resume.
TEST_F(Shooter, ResumeAfterTwoPausesGivesFlyingBallsTheirVelocityAndLeavesLandedOnesStill) {
  StartGame();
  NewBall* flying = FlyingBall({0, 8});
  NewBall* landed = FlyingBall({0, 8});
  Frames(5);
  landed->CheckDead();  // the first to land: the gathering point
  ASSERT_TRUE(landed->isRecycled);
  player->PauseGame();
  player->PauseGame();  // a second dialog over the game while it is paused
  EXPECT_EQ(flying->velocity(), (eng::Vec2{0, 0}));
  player->ContinueGame();
  EXPECT_NEAR(flying->velocity().y, 8, 1e-4);
  EXPECT_EQ(landed->velocity(), (eng::Vec2{0, 0}));
  EXPECT_EQ(landed->mRigibody->angularVelocity(), 0);
}

// The in-turn buttons come in a moment after the shot, so giving up in between has to cancel that
// step too. The gauge is read before the drag and must still be the same two seconds later.
TEST_F(Shooter, EndingTheFieldRightAfterTheShotKeepsTheInTurnButtonsOut) {
  StartWithBalls(3);
  const float gauge = player->mBtnSpeedUpImage->fillAmount();
  DragAt(90);
  RunSeconds(0.2f);  // before the balls-down and speed-up buttons come in
  ui->GameGiveUp();
  RunSeconds(2);
  EXPECT_EQ(player->mBtnSpeedUpImage->fillAmount(), gauge);  // no gauge started filling
}

// Giving up while landed balls are gathering must stop the end of the turn that would follow, or a
// floor would be added to a field already cleared. All 50 balls still return to the pool,
// inactive.
TEST_F(Shooter, EndingTheFieldWhileBallsSlideNeverEndsATurn) {
  StartWithBalls(6);
  DragAt(100);
  ASSERT_TRUE(RunUntil([&] { return !player->mRecycleBalls.empty(); }, 30));
  ui->GameGiveUp();
  RunSeconds(2);
  EXPECT_EQ(board->mCurrentFloorIndex, 0);
  EXPECT_TRUE(board->mBoardBrickList.empty());
  EXPECT_FALSE(player->mBall->activeSelf());
  EXPECT_EQ(game::WidgetPool::Instance()->balls.size(), 50u);
  for (auto& ball : game::WidgetPool::Instance()->balls) EXPECT_FALSE(ball->activeSelf());
}

// The list of balls in flight keeps the order the balls left in, whatever leaves it and when:
// the gathering point is the first ball to land, so the order decides where the launcher goes.
TEST_F(Shooter, BallsLeavingTheFlightListKeepTheOthersInTheOrderTheyLeft) {
  struct Case {
    int balls;
    std::vector<int> leave;  // indices into the launch order
  };
  std::vector<int> everyOther, allButLast;
  for (int i = 0; i < 300; i += 2) everyOther.push_back(i);
  for (int i = 0; i < 299; ++i) allButLast.push_back(i);
  // Covers no removal, the first, the last, and several out of order: taking 2, 0 and 4 from five
  // leaves 1 and 3. Of the lists of 300, one keeps the 150 odd indices and the other just the
  // final ball.
  const Case cases[] = {{5, {}}, {5, {0}}, {5, {4}}, {5, {2, 0, 4}}, {300, everyOther}, {300, allButLast}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balls);
    game::FlyingBalls list;
    std::vector<NewBall*> launched;
    for (int i = 0; i < c.balls; ++i) {
      launched.push_back(game::WidgetPool::Instance()->PopBall());
      list.push_back(launched.back());
    }
    for (int i : c.leave) {
      list.Erase(launched[i]);
      list.Erase(launched[i]);  // a second landing report changes nothing
    }
    std::vector<NewBall*> expected;
    for (int i = 0; i < c.balls; ++i)
      if (std::find(c.leave.begin(), c.leave.end(), i) == c.leave.end()) expected.push_back(launched[i]);
    ASSERT_EQ(list.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(list[i].Get(), expected[i]);
    // Membership has to be right for the balls taken out as well as for those that stay.
    for (int i = 0; i < c.balls; ++i)
      EXPECT_EQ(list.Contains(launched[i]), std::find(c.leave.begin(), c.leave.end(), i) == c.leave.end());
    auto taken = list.TakeAll();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(taken.size(), expected.size());
    for (NewBall* ball : launched) {
      EXPECT_FALSE(list.Contains(ball));
      // Hands the balls back so that the next case can take them again.
      game::WidgetPool::Instance()->RecycleBall(ball);
    }
  }
}

// The two balls part by 45 degrees to either side of the flight: 60 becomes 105 for the old ball
// and 15 for the new one. The new ball is smaller but as fast, and starts with both the
// double-life and the faker flag set.
TEST_F(Shooter, FakerSplitTurnsTheBallAndLaunchesASmallOne) {
  StartGame();
  NewBall* ball = FlyingBall(player->GetNewBalllVelocity(60));
  ball->CreateFaker();
  ASSERT_EQ(player->mShootedBalls.size(), 2u);
  NewBall* split = player->mShootedBalls[1].Get();
  EXPECT_NEAR(Degrees(ball->velocity()), 105, 1e-3);
  EXPECT_NEAR(Degrees(split->velocity()), 15, 1e-3);
  EXPECT_NEAR(split->velocity().Length(), 8, 1e-4);
  EXPECT_FLOAT_EQ(split->transform().localScale().x, 0.7f);
  EXPECT_TRUE(split->isDoubleLife && split->isFaker);
}


// ---- Fast volleys (the player's switch) ----------------------------------------------------

/// Game seconds from the release until the last ball has left, and the most balls that left in
/// one frame.
struct VolleyTiming {
  double lastLeftSeconds = 0;
  size_t mostInOneFrame = 0;
};

// Times a volley by watching the waiting stock shrink. The flight list would not do, because balls
// land and leave it while others are still being fired. The loop gives up after 60 game seconds,
// so a stalled volley fails a check and doesn't hang the run.
struct FastVolleys : Shooter {
  VolleyTiming FireAndTime(int balls) {
    StartWithBalls(balls);
    DragAt(90);
    VolleyTiming timing;
    const double start = scene->time().time;
    while (!player->mBalls.empty() && scene->time().time - start < 60) {
      const size_t waiting = player->mBalls.size();
      Frame();
      timing.mostInOneFrame = std::max(timing.mostInOneFrame, waiting - player->mBalls.size());
      timing.lastLeftSeconds = scene->time().time - start;
    }
    return timing;
  }
};

// The interval is a tenth of a second until that would take over ten seconds: 40 balls need 4. For
// 350 it shrinks to 10 / 350, about 0.029 seconds, still longer than a frame at sixty a second.
// For 2000 it is 0.005, about 3.3 balls a frame, so a single frame releases up to 4.
TEST_F(FastVolleys, AnyStockLeavesWithinTenSecondsEvenlyAndBigOnesSeveralBallsAtATime) {
  struct Case {
    int stock;
    double lastLeftSeconds;  // after the release
    size_t mostInOneFrame;
  };
  for (const Case& c : {Case{40, 4.0, 1}, Case{350, 10.0, 1}, Case{2000, 10.0, 4}}) {
    SCOPED_TRACE(c.stock);
    game::DataFastVolleys::Instance()->SetOn(true);
    const VolleyTiming timing = FireAndTime(c.stock);
    EXPECT_TRUE(player->mBalls.empty());
    EXPECT_NEAR(timing.lastLeftSeconds, c.lastLeftSeconds, 0.05);
    EXPECT_EQ(timing.mostInOneFrame, c.mostInOneFrame);
    // Recalls what is still flying so that the turn ends and the next stock starts from a finished
    // one.
    player->FallDown();
    ASSERT_TRUE(RunUntil([&] { return !player->TurnInProgress() && player->mRecycleBalls.empty(); }, 30));
    RunSeconds(1.5f);
  }
}

// Relies on the switch being off when a test starts, as it isn't set here.
TEST_F(FastVolleys, OffKeepsOneBallEveryTenthOfASecond) {
  const VolleyTiming timing = FireAndTime(40);
  EXPECT_EQ(timing.mostInOneFrame, 1u);
  EXPECT_NEAR(timing.lastLeftSeconds, 4.0, 3 * kFrameSeconds);
}

// The same click, 0.7 seconds after the release, does nothing with the switch off, as the gauge is
// still below nine tenths. With it on, the gauge is full on arrival and the time scale becomes 4,
// not 2.
TEST_F(FastVolleys, TheSpeedUpIsReadyAsSoonAsItComesInAndRunsTheGameAtFourTimes) {
  for (bool fast : {false, true}) {
    SCOPED_TRACE(fast);
    // Set before the shot, so the whole turn runs under one setting.
    game::DataFastVolleys::Instance()->SetOn(fast);
    StartWithBalls(30);
    DragAt(90);
    RunSeconds(0.7f);  // the in-turn buttons are in
    ASSERT_TRUE(player->TurnInProgress());
    player->ClickSpeedUp();
    EXPECT_EQ(eng::GameTime().timeScale, fast ? 4 : 1);
    if (fast)
      EXPECT_FLOAT_EQ(player->mBtnSpeedUpImage->fillAmount(), 1.0f);
    else
      EXPECT_LT(player->mBtnSpeedUpImage->fillAmount(), 0.9f);
    player->FallDown();
    ASSERT_TRUE(RunUntil([&] { return !player->TurnInProgress() && player->mRecycleBalls.empty(); }, 30));
    EXPECT_EQ(eng::GameTime().timeScale, 1) << "the end of the turn takes the speed back";
    RunSeconds(1.5f);
  }
}

}  // namespace
