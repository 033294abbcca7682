/*
 * Drives the app through AppHarness, frame by frame, to check how it starts and what a session
 * leaves for the next one. The controller raises mLoadingProgress in steps, the loading screen's
 * own counter follows it, and the home screen opens once that counter is full. A table of screen
 * sizes checks the canvas scaler rule by itself, and the last test replays scripted input over two
 * runs that share one save store.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <map>
#include <string>

#include "ads/AdSdk.h"
#include "engine/platform/InputScript.h"
#include "engine/services/Random.h"
#include "engine/services/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "play/Board.h"
#include "play/Player.h"
#include "save/DataStatistics.h"
#include "tests/support/FakePlatform.h"
#include "save/DataUser.h"
#include "tests/support/AppHarness.h"
#include "tests/support/FakePlatform.h"
#include "ui/UIControl.h"
#include "ui/UIGame.h"
#include "ui/UIHome.h"
#include "ui/UILoadingScene.h"
#include "ui/UITips.h"

namespace {

using testsupport::AppHarness;

TEST(AppStartUp, ProgressStepsOnePerFrame) {
  AppHarness app;
  game::UIControl& c = app.control();
  EXPECT_EQ(game::UIControl::gUIControl, nullptr);  // set by the first step only
  std::vector<int> seen;
  for (int frame = 0; frame < 12; ++frame) {
    app.Frame();
    seen.push_back(c.mLoadingProgress);
  }
  EXPECT_EQ(game::UIControl::gUIControl, &c);
  EXPECT_EQ(c.mBallSpeed, 8);
  // Step 0 leaves the progress at 0, so 100 arrives on the eleventh frame; the twelfth sample
  // shows that it stays there.
  const std::vector<int> expected{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100};
  EXPECT_EQ(seen, expected);
}

TEST(AppStartUp, StepsStartServicesHideScreensAndCountTheStart) {
  eng::LogCapture log;
  // The settings and the log capture come before the harness, so they are in place when start-up
  // runs.
  testsupport::ScopedRemoteSettings settings(std::map<std::string, std::string>{{"app_opts", "ad_is_open=0"}});
  AppHarness app;
  game::UIControl& c = app.control();
  app.Frames(10);  // the ad facade starts 0.1 s into the scheduler's clock
  EXPECT_TRUE(log.Contains("AdSdk AdIsOpen = false"));
  EXPECT_FALSE(game::AdSdk::Instance()->WantsBanner());
  app.Frames(2);
  EXPECT_FALSE(c.uiHome->IsShow());
  EXPECT_FALSE(c.uiGame->IsShow());
  // Exactly one listener: a second registration would make this 2.
  EXPECT_EQ(eng::Events().ListenerCount(game::AdSdk::MESSAGE_REWARDED_VIDEO_COMPLETE), 1u);
  EXPECT_EQ(game::DataStatistics::Instance()->appTimes(), 1);
}

TEST(AppStartUp, LoadingBarFollowsProgressAndNeedsHundredPhysicsSteps) {
  AppHarness app;
  game::UIControl& c = app.control();
  game::UILoadingScene& loading = *c.uiLoadingScene;
  const uint64_t firstStep = app.scene().time().fixedStepCount;
  bool homeBeforeFull = false;
  // The frame limit ends the loop if the loading screen never goes away; the checks below then
  // fail instead of the test hanging.
  while (loading.gameObject()->activeSelf() && app.scene().time().frameCount < 600) {
    app.Frame();
    EXPECT_LE(loading.mProgress, c.mLoadingProgress);
    // Home counts as early only once the controller has passed 40, so a home screen showing during
    // the first steps does not trip this.
    if (c.uiHome->IsShow() && loading.mProgress < 100 && c.mLoadingProgress > 40) homeBeforeFull = true;
  }
  EXPECT_FALSE(homeBeforeFull);
  EXPECT_EQ(loading.mProgress, 100);
  EXPECT_EQ(loading.uiLoadingProgress->text, "100%");
  // The controller is at 100 after eleven frames, yet the bar takes at least 100 physics steps: it
  // is paced by the fixed clock, not by the controller's steps.
  EXPECT_GE(app.scene().time().fixedStepCount - firstStep, 100u);
  EXPECT_TRUE(c.uiHome->IsShow());
  EXPECT_EQ(c.mCurrentTopDialog.Get(), c.uiHome.Get());
}

TEST(AppStartUp, StalledProgressHoldsTheLabelAndTheHomeScreen) {
  AppHarness app;
  game::UIControl& c = app.control();
  app.Frames(5);  // steps 0 to 4 ran: progress 40
  // Stopping the controller's coroutines freezes its progress at 40. The 300 frames that follow
  // give the bar ample time to run past it if it did not wait.
  c.StopAllCoroutines();
  app.Frames(300);
  EXPECT_EQ(c.mLoadingProgress, 40);
  EXPECT_EQ(c.uiLoadingScene->mProgress, 40);
  EXPECT_EQ(c.uiLoadingScene->uiLoadingProgress->text, "40%");
  EXPECT_FALSE(c.uiHome->IsShow());
}

TEST(AppStartUp, HomeAfterLoadingAsksForTheBannerOnceShown) {
  AppHarness app;
  ASSERT_TRUE(app.StartToHome());
  game::UIControl& c = app.control();
  EXPECT_TRUE(c.uiHome->IsShow());
  EXPECT_FALSE(c.uiLoadingScene->gameObject()->activeSelf());
  EXPECT_TRUE(game::AdSdk::Instance()->WantsBanner());
}

// A screen size and the match value expected for it: 0 fits the canvas to the width, 1 to the
// height.
struct MatchCase {
  float width, height, match;
};
// Readable names in the test list: the screen, not the case's bytes.
void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.width << "x" << c.height << " match " << c.match; }

class CanvasScalerMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(CanvasScalerMatch, NarrowScreensMatchWidthWiderOnesHeight) {
  const MatchCase& m = GetParam();
  EXPECT_EQ(game::UIControl::CheckCanvasScalerMatch(m.width, m.height), m.match);
}

// The switch lies just above 1080 / 1920 = 0.5625. 540x960 has the same ratio and 1080x2160 is
// narrower at 0.5, so both give 0; 1081x1920 is one pixel wider and already gives 1, as does
// 1536x2048 at 0.75.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerMatch,
                         testing::Values(MatchCase{1080, 1920, 0}, MatchCase{1080, 2160, 0}, MatchCase{540, 960, 0},
                                         MatchCase{1536, 2048, 1}, MatchCase{1081, 1920, 1},
                                         MatchCase{1920, 1080, 1}));

TEST(AppStartUp, ControllerFitsTheScalerToTheScreen) {
  AppHarness tablet({1536, 2048});
  auto* scaler = tablet.control().gameObject()->GetComponent<eng::CanvasScaler>();
  EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);
  // Matched on height: the canvas is 1920 units tall.
  EXPECT_NEAR(tablet.control().gameObject()->GetComponent<eng::Canvas>()->canvasSize().y, 1920, 0.5f);
}

// A player's whole first session, scripted as `--input` replays it: the play button, the
// how-to-play tip, one shot, the pause button and "Back Home"; the next start resumes the game.
TEST(AppSession, ScriptedSessionPlaysPausesGoesHomeAndTheNextStartResumes) {
  // A fixed seed, set before the app is made, keeps the random draws the same from run to run.
  eng::Random::Seed(11);
  testsupport::SaveSandbox save;
  // Each line gives a time in seconds, an action and a point. Here y grows upward: the drag from
  // 700 to 1100 aims up.
  eng::InputScript session = eng::InputScript::Parse(R"(
# the home screen's play button
4 down 540 1000
4.05 up 540 1000
# first game: "Got It" on the how-to-play tip
5.5 down 540 370
5.55 up 540 370
# then "OK" on the guide to the extra ball, the first pick-up of the player's games
6 down 540 660
6.05 up 540 660
# aim up and to the right, release to fire
6.5 down 540 700
6.7 move 640 1100
6.9 up 640 1100
# the pause button, then "Back Home"
9 down 125 1785
9.05 up 125 1785
10 down 540 1048
10.05 up 540 1048
)",
                                                     "session");
  // Five taps of two events each and a drag of three make 13; a line lost in parsing would
  // otherwise show up only as a puzzling failure later.
  ASSERT_EQ(session.Events().size(), 13u);
  game::IntGridRows savedBricks, savedValues;
  {
    // The first run lives in this block, so it is gone before the save store is reopened for the
    // second.
    AppHarness app(save);
    game::UIControl& c = app.control();
    // Each Replay goes on to the given script time, chosen to fall between two inputs: 5.4 is
    // after the play button's release at 4.05 and before the tap at 5.5.
    app.Replay(session, 5.4);
    ASSERT_TRUE(c.uiGame->IsShow()) << "the play button opened the game";
    ASSERT_TRUE(c.uiGuide);
    app.Replay(session, 6);
    EXPECT_FALSE(c.uiGuide) << "Got It closed the tip";
    ASSERT_TRUE(c.uiPropsGuide) << "the extra ball's guide follows the tip";
    app.Replay(session, 6.5);
    EXPECT_FALSE(c.uiPropsGuide) << "OK closed the guide";
    app.Replay(session, 7.1);
    EXPECT_TRUE(c.uiGame->mPlayer->TurnInProgress()) << "the drag fired the volley";
    app.Replay(session, 9.5);
    ASSERT_TRUE(c.uiPause);
    EXPECT_TRUE(c.uiGame->mPlayer->mPause);
    app.Replay(session, 12);
    EXPECT_TRUE(session.Finished());
    EXPECT_FALSE(c.uiPause);
    EXPECT_FALSE(c.uiGame->IsShow());
    EXPECT_TRUE(c.uiHome->IsShow());
    EXPECT_EQ(c.mCurrentTopDialog.Get(), c.uiHome.Get());
    // Both grids are copied out while the first run is alive, to compare with the board the next
    // run rebuilds.
    savedBricks = game::DataUser::Instance()->GetDataUser().boardList;
    ASSERT_FALSE(savedBricks.empty()) << "Back Home kept the game";
    savedValues = game::DataUser::Instance()->GetBoardValueList();
  }

  save.Reopen();
  AppHarness next(save);
  game::UIControl& c = next.control();
  // This script only presses play. A tip or guide that opened would still be up at 6 s, as no tap
  // closes it, and no shot is fired that could change the resumed board.
  eng::InputScript play = eng::InputScript::Parse("4 down 540 1000\n4.05 up 540 1000\n", "play");
  next.Replay(play, 6);
  ASSERT_TRUE(c.uiGame->IsShow());
  EXPECT_FALSE(c.uiGuide) << "how to play opens on the first game only";
  EXPECT_FALSE(c.uiPropsGuide) << "each pick-up's guide shows once";
  EXPECT_EQ(c.uiGame->mBoard->mBoardBrickList, savedBricks);
  EXPECT_EQ(c.uiGame->mBoard->mBoardValueList, savedValues);
}

}  // namespace
