#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "bots/AutoPlay.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/ScenePhysics.h"
#include "engine/services/LogCapture.h"
#include "engine/ui/LineRenderer.h"
#include "play/LayerManager.h"
#include "play/BallSystem.h"
#include "play/NewBall.h"
#include "play/NewBrick.h"
#include "save/DataStatistics.h"
#include "save/DataUser.h"
#include "tests/support/ClassicRun.h"
#include "tests/support/SaveSandbox.h"
#include "ui/AimGuide.h"

namespace {

using game::DataUser;
using game::IntGrid;
using testsupport::ClassicRun;

int LiveBricks(game::Board& board) {
  int n = 0;
  for (auto& row : board.mAllBricks)
    for (auto& brick : row) n += brick ? 1 : 0;
  return n;
}

int LiveBricksOnFloor(game::Board& board, int floor) {
  int n = 0;
  for (auto& brick : board.mAllBricks.at(floor)) n += brick ? 1 : 0;
  return n;
}

struct ClassicScreenTest : ::testing::Test {
  ClassicScreenTest() { eng::Log::SetStderrEnabled(false); }
  ~ClassicScreenTest() override { eng::Log::SetStderrEnabled(true); }
  /// A new run of the app on the same preference file.
  ClassicRun& Restart() {
    run.reset();
    sandbox.Reopen();
    run = std::make_unique<ClassicRun>();
    return *run;
  }
  ClassicRun& Run() { return *run; }

  testsupport::SaveSandbox sandbox;
  eng::LogCapture log;
  // These runs carry no pick-up guide template: a player who has met every pick-up.
  bool seenGuides = (sandbox.SeenEveryPickupGuide(), true);
  std::unique_ptr<ClassicRun> run = std::make_unique<ClassicRun>();
};

TEST_F(ClassicScreenTest, FirstLaunchStartsFloorOneWithOneBallAndOpensTheGuide) {
  ClassicRun& r = Run();
  EXPECT_FALSE(r.screen->IsShow());  // hidden by the start-up
  r.ShowGame();
  EXPECT_TRUE(log.Contains("Last time boardList.Count = 0"));
  EXPECT_EQ(r.board().GetCurrentFloor(), 0);
  EXPECT_EQ(LiveBricks(r.board()), 1);
  EXPECT_EQ(r.screen->mCurrentBallsNum, 1);
  EXPECT_EQ(r.screen->mCurrentScore, 1);
  EXPECT_EQ(r.Label(r.screen->mScore), "1");
  EXPECT_EQ(r.Label(r.screen->mBestScore), "Best :  1");
  EXPECT_EQ(r.Label(r.screen->mCoin), "5");
  EXPECT_EQ(game::DataStatistics::Instance()->playTimes(), 1);
  EXPECT_TRUE(r.control->uiGuide);
  EXPECT_TRUE(r.screen->mDragGuide->activeSelf());
  EXPECT_EQ(DataUser::Instance()->GetCheckPoint(), 1);
  // The guide pauses the shooter while it is up.
  EXPECT_TRUE(r.player().mPause);
  r.control->uiGuide->Close(true);
  r.Seconds(1);
  EXPECT_FALSE(r.player().mPause);
}

TEST_F(ClassicScreenTest, ACheckpointGameStartsWithItsBallsAndBannerAndUsesTheCheckpointOnce) {
  struct Case {
    int checkpoint;
    int balls;
    const char* banner;
  };
  // A checkpoint no game of this player reached (beyond the best score, 40) starts at the best.
  for (const Case& c : {Case{5, 5, "Level   5   Checkpoint"}, Case{1, 1, ""}, Case{0, 1, ""}, Case{-3, 1, ""},
                        Case{2000000000, 40, "Level   40   Checkpoint"}}) {
    SCOPED_TRACE(c.checkpoint);
    // No saved game: the previous case's is dropped.
    sandbox.Put("DataUserSave", R"({"coins":5,"bestScore":40,"ballNum":1,"boardList":[]})");
    sandbox.Put("CheckPoint", std::to_string(c.checkpoint));
    ClassicRun& r = Restart();
    r.ShowGame();
    EXPECT_EQ(r.screen->mCurrentBallsNum, c.balls);
    EXPECT_EQ(DataUser::Instance()->GetDataUser().ballNum, c.balls);
    EXPECT_EQ(r.board().GetCurrentFloor(), c.balls - 1);
    EXPECT_EQ(r.Label(r.screen->mStartCheckpointText), c.banner);
    EXPECT_EQ(r.Label(r.screen->mScore), std::to_string(c.balls));
    EXPECT_EQ(DataUser::Instance()->GetCheckPoint(), 1);
  }
}

float BannerScale(const eng::Handle<eng::TweenClip>& banner) { return banner->transform().localScale().x; }

/// The largest size the banner takes over `seconds` of frames.
float LargestBanner(ClassicRun& r, const eng::Handle<eng::TweenClip>& banner, float seconds) {
  float largest = 0;
  for (int i = 0; i < static_cast<int>(seconds / ClassicRun::kFrameSeconds); ++i) {
    r.Frame();
    largest = std::max(largest, BannerScale(banner));
  }
  return largest;
}

TEST_F(ClassicScreenTest, ABannerShowsOnlyWithWordsAndIsPutAwayWhenTheScreenHides) {
  ClassicRun& r = Run();
  r.screen->Show(true);
  EXPECT_EQ(LargestBanner(r, r.screen->mStartCheckpointAnim, 3), 0) << "floor 1 has nothing to announce";

  sandbox.Put("DataUserSave", R"({"coins":5,"bestScore":12,"ballNum":1,"boardList":[]})");  // no saved game
  sandbox.Put("CheckPoint", "12");
  ClassicRun& again = Restart();
  again.ShowGame();  // the slide, the banner's pop, and into its hold
  ASSERT_EQ(again.Label(again.screen->mStartCheckpointText), "Level   12   Checkpoint");
  ASSERT_GT(BannerScale(again.screen->mStartCheckpointAnim), 0.9f);
  again.screen->GameBackHome(false);
  again.screen->Close(false);
  EXPECT_EQ(BannerScale(again.screen->mStartCheckpointAnim), 0);
  again.screen->Show(true);
  EXPECT_EQ(LargestBanner(again, again.screen->mStartCheckpointAnim, 3), 0) << "the old banner stayed away";
}

TEST_F(ClassicScreenTest, AShotRightAfterTheStartKeepsThePropButtonsOutForTheWholeTurn) {
  sandbox.Put("DataStatistics", R"({"isRated":false,"playtimes":3,"wintimes":0,"apptimes":1})");
  ClassicRun& r = Restart();
  r.screen->Show(true);
  r.Frames(4);
  r.Fire(90);
  ASSERT_TRUE(r.RunUntil([&] { return r.player().TurnInProgress(); }, 1));
  eng::TweenClip& props = *r.player().mBtnBricksTools;
  r.Seconds(0.4f);  // they have gone out
  for (int i = 0; i < 60; ++i) {
    r.Frame();
    ASSERT_TRUE(r.player().TurnInProgress());
    ASSERT_FLOAT_EQ(props.Position(), props.Duration()) << "the prop buttons came back " << i << " frames later";
  }
}

TEST_F(ClassicScreenTest, ASavedBoardIsRebuiltWithItsBallsAndTheResumeBanner) {
  const IntGrid board{{0, 0, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 0}, {0, 1, 1, 0, 0, 0, 0}};
  const IntGrid values{{0, 0, 1, 0, 0, 0, 0}, {2, 0, 0, 0, 4, 0, 0}, {0, 3, 3, 0, 0, 0, 0}};
  sandbox.Put("DataUserSave", R"({"coins":7,"bestScore":9,"ballNum":4,"boardList":[[0,0,1,0,0,0,0],[1,0,0,0,1,0,0],[0,1,1,0,0,0,0]]})");
  sandbox.Put("BoardValues", R"([[0,0,1,0,0,0,0],[2,0,0,0,4,0,0],[0,3,3,0,0,0,0]])");
  sandbox.Put("DataStatistics", R"({"isRated":false,"playtimes":3,"wintimes":0,"apptimes":3})");
  ClassicRun& r = Restart();
  r.screen->Show(true);
  r.Seconds(0.5f);
  EXPECT_FALSE(r.screen->mResumeChallengeAnim->IsPlaying());  // still sliding
  r.Seconds(0.5f);
  EXPECT_GT(r.screen->mResumeChallengeAnim->Position(), 0);
  EXPECT_TRUE(log.Contains("Last time boardList.Count = 3"));
  EXPECT_EQ(r.screen->mCurrentBallsNum, 4);
  EXPECT_EQ(r.board().mBoardBrickList, board);
  EXPECT_EQ(r.board().mBoardValueList, values);
  EXPECT_EQ(LiveBricks(r.board()), 5);
  EXPECT_EQ(r.Label(r.screen->mScore), "3");
  EXPECT_EQ(r.Label(r.screen->mBestScore), "Best :  9");
  EXPECT_EQ(r.Label(r.screen->mCoin), "7");
  EXPECT_FALSE(r.control->uiGuide);  // not the first game
}

// A resumed game fires the saved number of balls; a damaged count must not leave a volley that
// never lands.
TEST_F(ClassicScreenTest, AResumedGameWithoutBallsGoesOnWithOne) {
  for (int saved : {0, -2}) {
    SCOPED_TRACE(saved);
    sandbox.Put("DataUserSave", R"({"coins":5,"bestScore":2,"ballNum":)" + std::to_string(saved) +
                                    R"(,"boardList":[[0,0,0,0,0,0,1],[0,0,2,0,0,0,0]]})");
    sandbox.Put("BoardValues", "[[0,0,0,0,0,0,9],[0,0,2,0,0,0,0]]");
    ClassicRun& r = Restart();
    log.Clear();
    r.ShowGame();
    if (r.control->uiGuide) r.control->uiGuide->Close(false);
    r.Seconds(0.5f);
    EXPECT_EQ(r.screen->mCurrentBallsNum, 1);
    EXPECT_TRUE(log.Contains("Saved ballNum = " + std::to_string(saved) + ": the game goes on with 1 ball"));
    EXPECT_TRUE(r.PlayTurn(90));
    EXPECT_EQ(r.board().GetCurrentFloor(), 2);
  }
}

// A saved count of 2,000,000,000 balls made the first shot take one object per ball until the
// process was killed: the count is held to what the saved floors can have given.
TEST_F(ClassicScreenTest, ASavedBallCountNoBoardAllowsIsClampedBeforeTheFirstShot) {
  sandbox.Put("DataUserSave",
              R"({"coins":5,"bestScore":2,"ballNum":2000000000,"boardList":[[0,0,0,0,0,0,1],[0,0,2,0,0,0,0]]})");
  sandbox.Put("BoardValues", "[[0,0,0,0,0,0,1],[0,0,0,0,0,0,0]]");
  sandbox.Put("DataStatistics", R"({"isRated":false,"playtimes":3,"wintimes":0,"apptimes":3})");
  ClassicRun& r = Restart();
  r.ShowGame();
  EXPECT_EQ(r.screen->mCurrentBallsNum, 3);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                           "DataUserSave: ballNum = 2000000000 is more than a board of 2 floors allows; read as 3"));
  EXPECT_TRUE(r.PlayTurn(90));
  EXPECT_EQ(r.board().GetCurrentFloor(), 2);
}

// The tip opens on the very first game of any mode only.
TEST_F(ClassicScreenTest, TheHowToPlayTipOpensOnlyWhenThisIsTheFirstGamePlayed) {
  for (int playedBefore : {0, 1, 4}) {
    SCOPED_TRACE(playedBefore);
    sandbox.Put("DataStatistics", R"({"isRated":false,"playtimes":)" + std::to_string(playedBefore) +
                                      R"(,"wintimes":0,"apptimes":1})");
    ClassicRun& r = Restart();
    r.ShowGame();
    EXPECT_EQ(game::DataStatistics::Instance()->playTimes(), playedBefore + 1);
    EXPECT_EQ(static_cast<bool>(r.control->uiGuide), playedBefore == 0);
  }
}

TEST_F(ClassicScreenTest, PropsAreSoldThroughThePayConfirmAndBlockedDuringAGameOver) {
  ClassicRun& r = Run();
  r.ShowGame();
  r.control->uiGuide->Close(false);
  DataUser::Instance()->AddCoins(45);  // 50
  r.screen->BricksCutRow();
  auto* confirm = dynamic_cast<game::UITipPayConfirm*>(r.control->uiPayConfirm.Get());
  ASSERT_NE(confirm, nullptr);
  r.Seconds(0.5f);
  confirm->PayConfirm();
  r.Seconds(1);
  EXPECT_FALSE(r.control->uiPayConfirm);
  EXPECT_EQ(DataUser::Instance()->GetDataUser().coins, 40);
  EXPECT_EQ(r.Label(r.screen->mCoin), "40");
  EXPECT_EQ(LiveBricks(r.board()), 0);

  r.screen->GameOver(0);
  r.Frame();
  r.screen->BricksCutValue();
  r.screen->BricksCutRow();
  EXPECT_FALSE(r.control->uiPayConfirm);
  EXPECT_EQ(DataUser::Instance()->GetDataUser().coins, 40);
}

// A saved game whose lowest floor already stands where the deadline is: sliding it into place
// makes its three bricks enter the deadline in one physics step.
struct GameOverTest : ClassicScreenTest {
  void SetUp() override {
    std::string board = "[[1,0,1,0,1,0,0]";
    std::string values = "[[9,0,9,0,9,0,0]";
    for (int floor = 1; floor < 8; ++floor) {
      board += ",[0,0,0,0,0,0,0]";
      values += ",[0,0,0,0,0,0,0]";
    }
    sandbox.Put("DataUserSave", R"({"coins":50,"bestScore":8,"ballNum":4,"boardList":)" + board + "]}");
    sandbox.Put("BoardValues", values + "]");
    Restart().screen->Show(true);
    Run().Seconds(1.2f);
  }
};

TEST_F(GameOverTest, SeveralBricksInTheDeadlineOpenTheOfferOnceAndDropTheSavedGame) {
  ClassicRun& r = Run();
  EXPECT_EQ(r.screen->gameOverFloorIndex, 0);
  EXPECT_EQ(r.CountLive<game::UIOneMoreChance>(), 1);
  EXPECT_TRUE(log.Contains("GameOver!"));
  EXPECT_TRUE(DataUser::Instance()->GetDataUser().boardList.empty());
  EXPECT_EQ(sandbox.OnDisk("BoardValues"), "[]");
  EXPECT_EQ(LiveBricks(r.board()), 3);  // the bricks stay until the player decides
  // A shooter paused under the offer ignores drags.
  EXPECT_TRUE(r.player().mPause);
}

TEST_F(GameOverTest, ContinueClearsThreeFloorsFromTheLostOne) {
  ClassicRun& r = Run();
  r.screen->GameContinue();
  r.Seconds(0.2f);
  EXPECT_EQ(r.screen->gameOverFloorIndex, -1);
  EXPECT_EQ(LiveBricksOnFloor(r.board(), 0), 0);
  EXPECT_EQ(r.board().mBoardBrickList[0], (game::IntRow{0, 0, 0, 0, 0, 0, 0}));
  // Continuing saves the game again.
  EXPECT_EQ(DataUser::Instance()->GetDataUser().boardList.size(), 8u);
}

TEST_F(GameOverTest, RetryStartsAFreshGame) {
  ClassicRun& r = Run();
  const int played = game::DataStatistics::Instance()->playTimes();
  r.screen->GameRetry();
  r.Seconds(1);
  EXPECT_EQ(r.screen->gameOverFloorIndex, -1);
  EXPECT_EQ(r.board().GetCurrentFloor(), 0);
  EXPECT_EQ(r.board().mBoardBrickList.size(), 1u);
  EXPECT_EQ(r.screen->mCurrentBallsNum, 1);
  EXPECT_EQ(game::DataStatistics::Instance()->playTimes(), played + 1);
}

TEST_F(GameOverTest, TheOfferRunsOutIntoThePaidContinueWhoseRetryStartsAgain) {
  ClassicRun& r = Run();
  ASSERT_TRUE(r.RunUntil([&] { return static_cast<bool>(r.control->uiContinue); }, 10));
  auto* offer = dynamic_cast<game::UIContinue*>(r.control->uiContinue.Get());
  ASSERT_TRUE(r.RunUntil([&] { return offer->mDialogButtonClickReady; }, 3));
  offer->Retry();
  ASSERT_TRUE(r.RunUntil([&] { return r.screen->gameOverFloorIndex == -1; }, 5));
  EXPECT_EQ(r.board().GetCurrentFloor(), 0);
}

TEST_F(ClassicScreenTest, BackHomeKeepsOrDropsTheGame) {
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    ClassicRun& r = Restart();
    r.ShowGame();
    if (r.control->uiGuide) r.control->uiGuide->Close(false);
    r.Frames(2);
    const IntGrid grid = r.board().mBoardBrickList;
    DataUser::Instance()->ClearData();  // only the back-home choice may save the board now
    r.screen->GameBackHome(keep);
    r.Frame();
    EXPECT_TRUE(r.board().mBoardBrickList.empty());
    EXPECT_FALSE(r.player().mBall->activeSelf());
    EXPECT_EQ(r.Label(r.screen->mScore), "");
    EXPECT_EQ(DataUser::Instance()->GetDataUser().boardList, keep ? grid : IntGrid{});
  }
}

TEST_F(ClassicScreenTest, AWholeTurnSavesTheBoardAndARestartResumesIt) {
  ClassicRun& r = Run();
  r.ShowGame();
  r.control->uiGuide->Close(false);
  r.Frames(2);
  ASSERT_TRUE(r.PlayTurn(80));
  EXPECT_FALSE(r.screen->mDragGuide->activeSelf());
  EXPECT_EQ(r.board().GetCurrentFloor(), 1);
  EXPECT_EQ(r.Label(r.screen->mScore), "2");
  const IntGrid grid = r.board().mBoardBrickList;
  const IntGrid values = r.board().mBoardValueList;
  const int balls = r.screen->mCurrentBallsNum;
  EXPECT_EQ(DataUser::Instance()->GetDataUser().boardList, grid);

  ClassicRun& again = Restart();
  again.ShowGame();
  EXPECT_EQ(again.board().GetCurrentFloor(), 1);
  EXPECT_EQ(again.board().mBoardBrickList, grid);
  EXPECT_EQ(again.board().mBoardValueList, values);
  EXPECT_EQ(again.screen->mCurrentBallsNum, balls);
  EXPECT_EQ(again.Label(again.screen->mScore), "2");
}

TEST_F(ClassicScreenTest, TheAimGuideEndsWhereTheBallFirstMeetsAWall) {
  ClassicRun& r = Run();
  r.ShowGame();
  r.control->uiGuide->Close(false);
  r.Frames(2);
  // Straight up from the middle of the launcher line: column 3 is free of the first brick only
  // sometimes, so aim at the left wall instead, low enough to miss every floor.
  const eng::Vec2 origin = r.player().mGun->transform().position().xy();
  const auto path = game::AimGuide::TracePath(origin, 170, 0.12f, 30, 1.2f,
                                              eng::LayerMask({game::layers::kUI, game::layers::kBrick}));
  ASSERT_EQ(path.size(), 3u);
  const float leftWallX = r.screen->mBoard->transform().position().x;  // the field's left edge
  EXPECT_NEAR(path[1].x, leftWallX + 0.12f, 0.01f);
  EXPECT_GT(path[2].x, path[1].x);  // bounced back to the right
  EXPECT_GT(path[2].y, path[1].y);
}

// Closing the window ends the run wherever it is: mid-volley the bricks already hit and the balls
// already caught are not kept; the next run resumes the field as the last turn left it.
TEST_F(ClassicScreenTest, ClosingMidTurnResumesWhereTheLastTurnSettled) {
  sandbox.Put("DataUserSave", R"({"coins":5,"bestScore":2,"ballNum":2,"boardList":[[1,1,1,2,1,1,1],[1,1,1,0,1,1,1]]})");
  sandbox.Put("BoardValues", "[[30,30,30,1,30,30,30],[30,30,30,0,30,30,30]]");
  sandbox.Put("DataStatistics", R"({"isRated":false,"playtimes":3,"wintimes":0,"apptimes":3})");
  ClassicRun& r = Restart();
  r.ShowGame();
  ASSERT_TRUE(r.PlayTurn(90));
  const IntGrid settledBoard = r.board().mBoardBrickList;
  const IntGrid settledValues = r.board().mBoardValueList;
  const int settledBalls = r.screen->mCurrentBallsNum;
  ASSERT_EQ(settledBalls, 3);  // the extra ball in the launcher's column was caught

  // The next volley, closed while its balls are still flying.
  r.Pointer(eng::PointerAction::Down, {270, 480});
  r.Frame();
  r.Pointer(eng::PointerAction::Move, {270 + 60, 480 - 190});
  r.Frames(3);
  r.Pointer(eng::PointerAction::Up, {270 + 60, 480 - 190});
  ASSERT_TRUE(r.RunUntil([&] { return r.board().mBoardValueList != settledValues; }, 3));
  ASSERT_TRUE(r.player().TurnInProgress());

  ClassicRun& again = Restart();
  again.ShowGame();
  EXPECT_EQ(again.board().mBoardBrickList, settledBoard);
  EXPECT_EQ(again.board().mBoardValueList, settledValues);
  EXPECT_EQ(again.screen->mCurrentBallsNum, settledBalls);
  EXPECT_EQ(again.board().GetCurrentFloor(), 2);
}

// Records where the ball's centre stood when it first met a wall or a brick.
struct FirstContact {
  void Hear(const game::NewBall& ball, const eng::Collision2D& c) {
    if (centre || (c.otherLayer != game::layers::kUI && c.otherLayer != game::layers::kBrick)) return;
    centre = c.point + c.normal * radius;  // the normal points from the surface to the ball
    after = ball.velocity();
  }
  float radius = 0;
  std::optional<eng::Vec2> centre;
  eng::Vec2 after{};
};

// The guide must tell the truth: a ball fired while it shows meets its first wall or brick where
// the guide's first piece ends, for drags in every direction (downward ones take the clamped shot).
TEST_F(ClassicScreenTest, ABallFiredAlongTheAimGuideFirstTouchesWhereTheGuideEnds) {
  // Bricks with big numbers scattered over four floors, so some aims meet bricks (faces and
  // corners) and others pass between them to a wall.
  sandbox.Put("DataUserSave",
              R"({"coins":5,"bestScore":4,"ballNum":1,"boardList":)"
              R"([[0,1,0,0,0,1,0],[0,0,0,1,0,0,0],[1,0,0,0,0,0,1],[0,0,1,0,1,0,0]]})");
  sandbox.Put("BoardValues", "[[0,50,0,0,0,50,0],[0,0,0,50,0,0,0],[50,0,0,0,0,0,50],[0,0,50,0,50,0,0]]");
  sandbox.Put("DataStatistics", R"({"isRated":false,"playtimes":3,"wintimes":0,"apptimes":3})");
  for (float drag : {90.f, 63.f, 117.f, 75.f, 40.f, 141.f, 20.f, 160.f, 9.f, 171.f, 3.f, -30.f, -150.f}) {
    SCOPED_TRACE(drag);
    ClassicRun& r = Restart();
    r.ShowGame();
    const eng::Vec2 start{270, 480};  // input pixels, y down
    const eng::Vec2 end =
        start + eng::Vec2{std::cos(drag * eng::kDegToRad), -std::sin(drag * eng::kDegToRad)} * 200;
    r.Pointer(eng::PointerAction::Down, start);
    r.Frame();
    r.Pointer(eng::PointerAction::Move, end);
    r.Frames(3);
    auto* guideLine = r.player().mLine->GetComponent<eng::LineRenderer>();
    ASSERT_TRUE(r.player().mLine->activeSelf());
    ASSERT_GE(guideLine->positionCount(), 2);
    ASSERT_EQ(guideLine->positionCount(), 3);  // the ball's way to its first bounce and a piece after it
    const eng::Vec2 guideEnd = guideLine->positions()[1].xy();
    const eng::Vec2 guideBounce = (guideLine->positions()[2].xy() - guideEnd).Normalized();

    r.Pointer(eng::PointerAction::Up, end);
    r.Frame();
    ASSERT_FALSE(r.player().mBalls.empty());
    // The first ball is watched from the frame it leaves, before its first step.
    ASSERT_TRUE(r.RunUntil([&] { return !r.player().mShootedBalls.empty(); }, 1));
    game::NewBall* ball = r.player().mShootedBalls.front().Get();
    FirstContact first;
    FirstContact* contact = &first;
    contact->radius = ball->radius();
    game::BallSystem& balls = ball->system();
    balls.onBallCollision = [&](game::NewBall& b, const eng::Collision2D& c) {
      if (&b == ball) contact->Hear(b, c);
    };
    ASSERT_TRUE(r.RunUntil([&] { return contact->centre.has_value(); }, 4));
    EXPECT_NEAR(contact->centre->x, guideEnd.x, 0.02f);
    EXPECT_NEAR(contact->centre->y, guideEnd.y, 0.02f);
    EXPECT_GT(eng::Dot(contact->after.Normalized(), guideBounce), 0.999f);
    balls.onBallCollision = nullptr;
  }
}

// The bot's watchdog: a turn longer than its patience is healthy while balls leave and land; a
// game in which nothing moves on is reported as stuck.
TEST_F(ClassicScreenTest, TheBotWaitsOutAVolleyLongerThanItsPatience) {
  constexpr int kStock = 6400;  // 320 s of firing at the doubled speed the bot taps, past its 300 s of patience
  ClassicRun& r = Run();
  r.ShowGame();
  r.screen->mCurrentBallsNum = kStock;
  auto* bot = game::AutoPlay::Attach(r.canvas, 1, &r.input, [](std::string) {});
  ASSERT_TRUE(r.RunUntil([&] { return bot->finished(); }, 600));
  EXPECT_EQ(bot->turnsPlayed(), 1);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
  EXPECT_EQ(r.board().mCurrentFloorIndex, 1);
}

TEST_F(ClassicScreenTest, TheBotReportsAVolleyThatNoLongerMovesAsStuck) {
  ClassicRun& r = Run();
  r.ShowGame();
  r.screen->mCurrentBallsNum = 30;
  auto* bot = game::AutoPlay::Attach(r.canvas, 1, &r.input, [](std::string) {});
  ASSERT_TRUE(r.RunUntil([&] { return r.player().TurnInProgress(); }, 10));
  r.player().PauseGame();  // frozen balls, no more firing, and no dialog to resume it
  ASSERT_TRUE(r.RunUntil([&] { return bot->finished(); }, 320));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           "autoplay: nothing moved on for 300 s; the game is stuck, stopping after 1 turns"));
}

TEST_F(ClassicScreenTest, TheBotPlaysTurnsThroughTheInputAndReportsOnce) {
  ClassicRun& r = Run();
  r.ShowGame();
  int reports = 0;
  std::string line;
  auto* bot = game::AutoPlay::Attach(r.canvas, 3, &r.input, [&](std::string text) {
    ++reports;
    line = std::move(text);
  });
  ASSERT_TRUE(r.RunUntil([&] { return bot->finished(); }, 240));
  r.Seconds(1);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(bot->turnsPlayed(), 3);
  EXPECT_EQ(line, "autoplay: turns 3, games 1, best floor 4, balls " + std::to_string(r.screen->mCurrentBallsNum) +
                      ", coins " + std::to_string(DataUser::Instance()->GetDataUser().coins));
}

}  // namespace
