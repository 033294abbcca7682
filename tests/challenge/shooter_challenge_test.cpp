#include <gtest/gtest.h>

#include <cmath>

#include "play/NewAddCoin.h"
#include "play/NewBall.h"
#include "play/WidgetPool.h"
#include "tests/support/ChallengeRun.h"
#include "tests/support/SaveSandbox.h"

namespace {

using eng::PointerAction;
using eng::Vec2;

class ChallengeShooter : public ::testing::Test {
 protected:
  void SetUp() override {
    run.SetColumnLevel(3, 1000);
    run.ShowGame();
  }

  game::PlayerChallenge& player() { return run.player(); }
  size_t LinePoints() { return player().mLineRenderer->positions().size(); }
  bool Aiming() { return player().mLine->activeSelf(); }
  /// The launcher's turn for an aim of `degrees` (its rotation is the clamped angle - 90).
  float GunDegrees() { return player().mGun->transform().localRotation() + 90; }

  testsupport::SaveSandbox save;
  testsupport::ChallengeRun run;
  const Vec2 start{270, 480};  // input pixels, y down
};

TEST_F(ChallengeShooter, ThePassedThresholdStaysPassedUntilTheRelease) {
  // 100 to the right, then back to 20 from the start: it still fires, along the final points.
  run.Pointer(PointerAction::Down, start);
  run.Frame();
  run.Pointer(PointerAction::Move, start + Vec2{100, 0});
  run.Frame();
  EXPECT_TRUE(Aiming());
  EXPECT_EQ(LinePoints(), 2u);
  run.Pointer(PointerAction::Move, start + Vec2{20, -20});
  run.Frame();
  EXPECT_TRUE(Aiming());
  EXPECT_NEAR(GunDegrees(), 45, 0.5f);
  run.Pointer(PointerAction::Up, start + Vec2{20, -20});
  run.Frame();
  EXPECT_FALSE(Aiming());
  EXPECT_EQ(LinePoints(), 0u);
  ASSERT_EQ(player().mBalls.size(), 100u);
  // The volley leaves along 45 degrees.
  ASSERT_TRUE(run.RunUntil([&] { return !player().mShootedBalls.empty(); }, 1));
  Vec2 v = player().mShootedBalls.front()->velocity();
  EXPECT_NEAR(std::atan2(v.y, v.x) * eng::kRadToDeg, 45, 0.01f);
}

TEST_F(ChallengeShooter, ADragThatNeverGoesEightyPixelsFiresNothingAndDrawsNoLine) {
  run.Pointer(PointerAction::Down, start);
  run.Frame();
  for (Vec2 at : {Vec2{40, -40}, Vec2{79, -79}, Vec2{-79, 0}}) {
    run.Pointer(PointerAction::Move, start + at);
    run.Frame();
    EXPECT_EQ(LinePoints(), 0u);
    EXPECT_FALSE(Aiming());
  }
  run.Pointer(PointerAction::Up, start + Vec2{-79, 0});
  run.Frames(3);
  EXPECT_TRUE(player().mBalls.empty());
  EXPECT_TRUE(player().mShootedBalls.empty());
  EXPECT_FALSE(player().mReady);
}

TEST_F(ChallengeShooter, BallsOfTheVolleyBelongToTheChallenge) {
  run.screen->mCurrentBallsNum = 7;
  run.DragAt(80);
  ASSERT_EQ(player().mBalls.size(), 7u);
  ASSERT_TRUE(run.RunUntil([&] { return player().mShootedBalls.size() == 7; }, 2));
  for (auto& ball : player().mShootedBalls) EXPECT_EQ(ball->mType, game::kChallengeItemType);
  EXPECT_FALSE(run.screen->mDragGuide->activeSelf());  // the first shot closes the hint
}

TEST_F(ChallengeShooter, TheVolleyTakesEachBallFromThePoolAsItLeaves) {
  game::WidgetPool& pool = *game::WidgetPool::Instance();
  const size_t free = pool.balls.size();
  run.Drag(start, {start + Vec2{0, -150}});
  ASSERT_EQ(player().mBalls.size(), 100u);
  EXPECT_EQ(pool.balls.size(), free);  // the stock waits in the launcher, not in the field
  ASSERT_TRUE(run.RunUntil([&] { return player().mShootedBalls.size() == 3; }, 1));
  EXPECT_EQ(pool.balls.size(), free - 3);
  EXPECT_EQ(player().mBalls.size(), 97u);
}

TEST_F(ChallengeShooter, ASecondReleaseBeforeTheFirstBallLeftSendsNoSecondVolley) {
  run.Drag(start, {start + Vec2{0, -150}});
  ASSERT_EQ(player().mBalls.size(), 100u);
  ASSERT_TRUE(player().mShootedBalls.empty());  // the first ball waits its tenth of a second
  run.Drag(start, {start + Vec2{120, -120}});
  EXPECT_EQ(player().mBalls.size() + player().mShootedBalls.size(), 100u);
}

TEST_F(ChallengeShooter, TouchesWhileBallsAreGatheredNeitherAimNorFireAndTheReleaseClearsTheLine) {
  run.screen->mCurrentBallsNum = 1;
  run.DragAt(90);
  // Until the ball is back and gathered (the slide of the resting ball takes half a second).
  ASSERT_TRUE(run.RunUntil([&] { return !player().mRecycleBalls.empty(); }, 30));
  ASSERT_TRUE(player().InputLocked());
  run.Pointer(PointerAction::Down, start);
  run.Frame();
  EXPECT_TRUE(player().beginDragPosition.IsZero());
  run.Pointer(PointerAction::Move, start + Vec2{150, 0});
  run.Frame();
  EXPECT_FALSE(Aiming());
  EXPECT_FALSE(player().mReady);
  // A line left from before (drawn by hand here) goes with the release.
  player().DrawLine({{0, 0, 0}, {1, 1, 0}});
  run.Pointer(PointerAction::Up, start + Vec2{150, 0});
  run.Frame();
  EXPECT_EQ(LinePoints(), 0u);
  ASSERT_TRUE(run.RunUntil([&] { return !player().InputLocked(); }, 3));
  EXPECT_TRUE(player().mBalls.empty());
  // The next drag aims again.
  run.Pointer(PointerAction::Down, start);
  run.Frame();
  run.Pointer(PointerAction::Move, start + Vec2{0, -150});
  run.Frame();
  EXPECT_TRUE(Aiming());
}

TEST_F(ChallengeShooter, AfterTheLevelIsClearedTouchesDoNotAimOrFire) {
  run.screen->mFinishedGame = true;
  run.Pointer(PointerAction::Down, start);
  run.Frame();
  run.Pointer(PointerAction::Move, start + Vec2{0, -200});
  run.Frame();
  EXPECT_FALSE(Aiming());
  run.Pointer(PointerAction::Up, start + Vec2{0, -200});
  run.Frame();
  EXPECT_TRUE(player().mBalls.empty());
}

TEST_F(ChallengeShooter, ABrickAtTheDeadlineEndsTheGameAtOnceAndAnItemIsRemoved) {
  run.SetLevel({{3, 1, 0}, {0, 0, 0}}, {{0, 50, 0}, {0, 0, 0}});
  run.screen->GameGiveUp();
  run.screen->startNewGame();
  run.Seconds(1);
  // Ten floors down: the coin and the brick of floor 0 reach the deadline.
  for (int turn = 0; turn < 10 && run.screen->gameOverFloorIndex == -1; ++turn) {
    run.board().NextFloor();
    run.Seconds(0.6f);
  }
  EXPECT_EQ(run.screen->gameOverFloorIndex, 0);
  EXPECT_TRUE(run.control->uiOneMoreChance);
  EXPECT_EQ(run.CountLive<game::NewAddCoin>(), 0);
  EXPECT_EQ(run.board().mCurrentFloorIndex, 10);  // the brick stands ten floors below the newest
}

}  // namespace
