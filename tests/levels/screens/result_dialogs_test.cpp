/*
 * Checks the win and lose dialogs that end a daily challenge, on the running app. StartToday
 * begins the level of 3 March through the calendar and notes the coins held; the tests then open a
 * dialog through the app's control object, act on it and compare the coins and the screen they
 * land on. Rewarded videos come from a recording plug-in that reports a video as loaded or watched
 * when told to. The accessors look the dialogs up afresh, because a dialog goes away once it has
 * closed.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "challenge/UIGameChallenge.h"
#include "engine/services/LocalClock.h"
#include "levels/DataCalendarChallenge.h"
#include "levels/screens/UIDailyChallenge.h"
#include "levels/screens/UIDailyChallengeCalendarDateItem.h"
#include "levels/screens/UIDailyChallengeCalendarMonthItem.h"
#include "levels/screens/UIDailyChallengeLose.h"
#include "levels/screens/UIDailyChallengeWin.h"
#include "save/DataUser.h"
#include "tests/support/AppHarness.h"
#include "tests/support/FakePlatform.h"
#include "ui/UITips.h"

namespace {

using game::UIDailyChallengeLose;
using game::UIDailyChallengeWin;

/// Rewarded videos only, from the recording ad plug-in.
std::map<std::string, std::string> VideosOn() {
  return {{"ad_provider", "admob=1"},
          {"app_opts", "ad_is_open=1"},
          {"ad_opts", "banner_on=0;interstitial_on=0;video_on=1"},
          {"video_opts", "admob_v=1"},
          {"admob_ids", "app_key=k;admob_v=V"}};
}

/// The app on 3 March 2025 with the shipped levels, today's level started from the calendar.
struct ResultDialogsTest : ::testing::Test {
  // The plug-in and its settings are made before the harness so that they are in place when the
  // app starts. They are also declared before app, which keeps them alive until the app is
  // destroyed.
  void StartToday(bool videos = false) {
    if (videos) {
      ads = std::make_unique<testsupport::RecordingAdsPlugin>();
      settings = std::make_unique<testsupport::ScopedRemoteSettings>(VideosOn());
    }
    app = std::make_unique<testsupport::AppHarness>(save);
    ASSERT_TRUE(app->StartToHome());
    game::UIControl& c = app->control();
    app->Tap(*c.uiHome->transform().Find("Menu/DailyChallenge"));
    ASSERT_TRUE(app->RunUntil([&] { return c.uiDailyChallenge->IsShow(); }, 120));
    app->Frames(30);
    app->Tap(c.uiDailyChallenge->mCalendarMonthItem->mPlayButton.Get());
    ASSERT_TRUE(app->RunUntil([&] { return game().IsShow(); }, 120));
    app->Frames(60);
    // Read last, so later checks measure just what the dialogs pay.
    coinsBefore = Coins();
  }
  game::UIGameChallenge& game() { return *app->control().uiGameChallenge; }
  // Null when no win dialog is up, since a dynamic_cast of a null pointer gives null. The tests
  // use that to tell that the dialog has gone; lose() works alike.
  UIDailyChallengeWin* win() { return dynamic_cast<UIDailyChallengeWin*>(app->control().uiDailyChallengeWin.Get()); }
  UIDailyChallengeLose* lose() { return dynamic_cast<UIDailyChallengeLose*>(app->control().uiDailyChalengeLose.Get()); }
  int Coins() { return game::DataUser::Instance()->GetDataUser().coins; }
  /// Opens the win dialog as a cleared level does and runs frames until its count-up has begun.
  void OpenWin(int score) {
    app->control().ShowChallengeWin(score);
    ASSERT_NE(win(), nullptr);
    // A count above 0 shows that the opening is over and the physics steps are adding coins.
    ASSERT_TRUE(app->RunUntil([&] { return win()->mCurrentReward > 0; }, 120));
  }
  std::string RewardText() { return win()->mRewardText->text; }
  bool BackOnCalendar() {
    // Needs the calendar up and the game and both dialogs gone. It returns a bool so that the
    // caller can stop its own test on failure.
    return app->RunUntil([&] {
      return app->control().uiDailyChallenge->IsShow() && !game().IsShow() && !win() && !lose();
    }, 180);
  }

  testsupport::SaveSandbox save;
  eng::ScopedLocalClock clock{eng::CivilDate{2025, 3, 3}};
  std::unique_ptr<testsupport::RecordingAdsPlugin> ads;
  std::unique_ptr<testsupport::ScopedRemoteSettings> settings;
  std::unique_ptr<testsupport::AppHarness> app;
  int coinsBefore = 0;
};

TEST_F(ResultDialogsTest, RewardCountsUpOnePerPhysicsStepAndCollectingEarlyPays25) {
  StartToday();
  // Opened directly, because OpenWin would run past the moment when the text still reads 0.
  app->control().ShowChallengeWin(370);
  UIDailyChallengeWin* dialog = win();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->mScoreText->text, "370");
  app->Frame();
  EXPECT_EQ(RewardText(), "+  0");
  EXPECT_TRUE(dialog->mDoubleRewardBtn->activeSelf());
  EXPECT_FALSE(dialog->mDisdoubleRewardBtn->activeSelf());
  ASSERT_TRUE(app->RunUntil([&] { return dialog->mCurrentReward > 0; }, 120));
  EXPECT_TRUE(dialog->mParticle->IsAlive()) << "the celebration plays with the count";
  // One coin a physics step: 50 a second against the frames' 60.
  const int start = dialog->mCurrentReward;
  // 12 frames at 60 a second last 0.2 s, which holds 10 physics steps at 50 a second.
  app->Frames(12);
  EXPECT_EQ(dialog->mCurrentReward - start, 10);
  EXPECT_EQ(RewardText(), "+  " + std::to_string(dialog->mCurrentReward));
  // The count has to be unfinished here, or collecting would not be early.
  ASSERT_LT(dialog->mCurrentReward, UIDailyChallengeWin::kReward);
  // Collect mid-count, and again while the dialog is closing: paid once, 25.
  app->TapButton(dialog->gameObject(), "Collect");
  app->Frames(3);
  // win() is asked again in place of the saved pointer, as the dialog may be gone after three
  // frames. A second collect while it closes must pay nothing.
  if (win()) win()->GetReward();
  ASSERT_TRUE(BackOnCalendar());
  // The full reward is paid, not the number the count had reached.
  EXPECT_EQ(Coins(), coinsBefore + 25);
  EXPECT_EQ(app->control().uiDailyChallenge->mCoin->text, std::to_string(coinsBefore + 25));
  EXPECT_EQ(game().gameOverFloorIndex, -1);
}

TEST_F(ResultDialogsTest, TheCountStopsAt25AndTheBackKeyLeavesBothDialogsUp) {
  StartToday();
  OpenWin(100);
  // 60 frames hold about 50 steps, twice what 25 coins need, so a count without a limit would have
  // gone past.
  app->Frames(60);
  EXPECT_EQ(RewardText(), "+  25");
  app->PressBack();
  app->Frames(30);
  EXPECT_NE(win(), nullptr);
  // The win dialog is taken down first so that the back key meets the lose dialog alone.
  win()->Close(false);
  app->Frames(2);
  app->control().ShowChallengeLose();
  app->Frames(30);
  app->PressBack();
  app->Frames(30);
  EXPECT_NE(lose(), nullptr);
  EXPECT_TRUE(game().IsShow());
}

TEST_F(ResultDialogsTest, DoublingWithoutAVideoShowsTheTipAndKeeps25) {
  StartToday();
  OpenWin(100);
  app->TapButton(win()->gameObject(), "DoubleReward");
  app->Frames(30);
  EXPECT_TRUE(app->control().uiVideoUnavailable);
  // The target moves on a watched video, not on the tap, so a refused offer leaves 25 and the
  // button can be used again.
  EXPECT_EQ(win()->mTargetReward, 25);
  EXPECT_TRUE(win()->mDoubleRewardBtn->activeSelf());
  app->control().uiVideoUnavailable->Close(false);
  app->Frames(60);
  win()->GetReward();
  ASSERT_TRUE(BackOnCalendar());
  EXPECT_EQ(Coins(), coinsBefore + 25);
}

TEST_F(ResultDialogsTest, AWatchedVideoDoublesTheRewardCountingOnTo50) {
  StartToday(/*videos=*/true);
  // The offer needs a loaded video; it is reported before the dialog opens.
  ads->video.Loaded();
  app->Frames(2);
  OpenWin(100);
  app->Frames(60);
  ASSERT_EQ(RewardText(), "+  25");
  app->TapButton(win()->gameObject(), "DoubleReward");
  app->Frames(2);
  ASSERT_TRUE(app->control().uiVideoOpen) << "the video is playing";
  // A video given up on pays nothing more.
  ads->video.Watch(false);
  app->Frames(5);
  EXPECT_EQ(win()->mTargetReward, 25);
  // The waiting dialog may still be up after an abandoned video, and would cover the button for
  // the second try.
  if (app->control().uiVideoOpen) app->control().uiVideoOpen->Close(false);
  app->Frames(5);
  // Another video has to be loaded, as the first one has been used up.
  ads->video.Loaded();
  app->Frames(2);
  app->TapButton(win()->gameObject(), "DoubleReward");
  app->Frames(2);
  ads->video.Watch(true);
  app->Frame();
  EXPECT_EQ(win()->mTargetReward, 50);
  // Restarting from 0 would show a small number here; going on from 25 gives 26 or 27 after one
  // frame.
  EXPECT_GE(win()->mCurrentReward, 26) << "the count goes on from 25";
  EXPECT_LE(win()->mCurrentReward, 27);
  EXPECT_FALSE(win()->mDoubleRewardBtn->activeSelf());
  EXPECT_TRUE(win()->mDisdoubleRewardBtn->activeSelf());
  // About 50 steps, more than the 23 or 24 coins still to count.
  app->Frames(60);
  EXPECT_EQ(RewardText(), "+  50");
  // Called directly because the active button has been replaced by the disabled one.
  win()->GetDoubleReward();  // no second double
  app->Frames(2);
  EXPECT_EQ(win()->mTargetReward, 50);
  app->TapButton(win()->gameObject(), "Collect");
  ASSERT_TRUE(BackOnCalendar());
  // 50 in all, not 25 and then 50 on top.
  EXPECT_EQ(Coins(), coinsBefore + 50);
}

TEST_F(ResultDialogsTest, LoseRetryStartsTheSameLevelAfreshAndQuitGoesBackToTheCalendar) {
  StartToday();
  const int level = app->control().mChallengeLevel.level_id;
  // Differs from the fresh value of 100, so the check below can tell a restarted level from one
  // that merely went on.
  game().mCurrentBallsNum = 7;
  app->control().ShowChallengeLose();
  app->Frames(30);
  app->TapButton(lose()->gameObject(), "Retry");
  app->Frame();
  // After one frame the dialog may still be closing, and a repeated retry must do no harm.
  if (lose()) lose()->Retry();  // a second tap while it closes
  ASSERT_TRUE(app->RunUntil([&] { return !lose(); }, 120));
  app->Frames(2);
  EXPECT_TRUE(game().IsShow());
  EXPECT_EQ(game().mCurrentBallsNum, 100);
  EXPECT_EQ(game().mCurrentScore, 0);
  EXPECT_EQ(app->control().mChallengeLevel.level_id, level);
  EXPECT_EQ(Coins(), coinsBefore) << "a retry is free";

  // A second loss in the same run, so quitting is tried on a level that has been retried.
  app->control().ShowChallengeLose();
  app->Frames(30);
  app->TapButton(lose()->gameObject(), "Quit");
  ASSERT_TRUE(BackOnCalendar());
  EXPECT_EQ(game().gameOverFloorIndex, -1);
}

TEST_F(ResultDialogsTest, APastDayIsUnlockedByAWatchedVideo) {
  StartToday(/*videos=*/true);
  game::UIControl& c = app->control();
  // Today's level is running, so the way back to the calendar leads through the pause dialog.
  c.uiGameChallenge->PauseGame();
  app->Frames(30);
  c.uiPause->JumpTo(c.uiDailyChallenge.Get());
  ASSERT_TRUE(app->RunUntil([&] { return c.uiDailyChallenge->IsShow() && !c.uiPause; }, 120));
  app->Frames(30);
  ads->video.Loaded();
  game::UIDailyChallengeCalendarMonthItem& month = *c.uiDailyChallenge->mCalendarMonthItem;
  c.uiDailyChallenge->LastPage();  // February
  // Blank cells are passed over, so the tap lands on 10 February itself.
  for (auto& cell : month.mDateOfMonthItems)
    if (cell->mContent->activeSelf() && cell->GetDate() == 10) app->Tap(cell->mArrived.Get());
  app->Tap(month.mVideoPlayButton.Get());
  app->Frames(2);
  ASSERT_TRUE(c.uiVideoOpen);
  ads->video.Watch(true);
  ASSERT_TRUE(app->RunUntil([&] { return game().IsShow(); }, 120));
  EXPECT_EQ(c.mDailyChallengeCalendarPageIndex, 1);
  EXPECT_EQ(c.mDailyChallengeDate, 10);
  // 10 + 31 x 1 = 41, replacing the 65 of today's level. The shipped ids start at 1, so position
  // and id agree here.
  EXPECT_EQ(c.mDailyChallengeId, 41);
  EXPECT_EQ(c.mChallengeLevel.level_id, 41);
}

}  // namespace
