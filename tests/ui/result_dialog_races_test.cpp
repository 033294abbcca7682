/*
 * Checks that a dialog acts on one tap only, even when that tap comes during its opening animation
 * and more follow while it closes. The fixture fixes the date, opens the calendar from the home
 * screen and can go on into today's level. The tests then show a dialog, tap it as it pops in, tap
 * it again at once and wait for the screen beneath. What proves a single action is the state left
 * behind: coins, the dialog on top, and whether that screen still answers a new tap.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "challenge/UIGameChallenge.h"
#include "engine/services/LocalClock.h"
#include "levels/DataLevelManager.h"
#include "levels/screens/UIDailyChallenge.h"
#include "levels/screens/UIDailyChallengeCalendarMonthItem.h"
#include "levels/screens/UIDailyChallengeLose.h"
#include "levels/screens/UIDailyChallengeWin.h"
#include "play/Player.h"
#include "save/DataUser.h"
#include "tests/support/AppHarness.h"
#include "tests/support/TempDir.h"
#include "ui/UIControl.h"
#include "ui/UIGame.h"
#include "ui/UIHome.h"
#include "ui/UIPause.h"

// Taps through the finger on the daily level's result dialogs, the level-unavailable tip and the
// how-to-play guide while they pop in and while they close.
namespace {

// Gives null for an empty handle, so a second tap can be tried on a dialog that may already have
// gone.
eng::GameObject* Of(const eng::Handle<game::UIFloatDialog>& dialog) { return dialog ? dialog->gameObject() : nullptr; }

/// The app on 3 March 2025 with its calendar opened from the home screen.
struct ResultDialogRaces : ::testing::Test {
  // Builds the app only if the test has not done so, which lets a test change the app first, as
  // the level-unavailable one does with its database.
  void OpenCalendar() {
    if (!app) app = std::make_unique<testsupport::AppHarness>(save);
    ASSERT_TRUE(app->StartToHome());
    app->Tap(*c().uiHome->transform().Find("Menu/DailyChallenge"));
    ASSERT_TRUE(app->RunUntil([&] { return c().uiDailyChallenge->IsShow() && !c().uiHome->IsShow(); }, 120));
    app->Frames(30);
  }
  /// Today's level from the calendar, the field in place.
  void PlayToday() {
    OpenCalendar();
    app->Tap(c().uiDailyChallenge->mCalendarMonthItem->mPlayButton.Get());
    ASSERT_TRUE(app->RunUntil([&] { return game().IsShow(); }, 120));
    app->Frames(60);
    coinsBefore = Coins();
  }
  game::UIControl& c() { return app->control(); }
  game::UIGameChallenge& game() { return *c().uiGameChallenge; }
  int Coins() { return game::DataUser::Instance()->GetDataUser().coins; }
  // Waits for the whole hand-over, at most 180 frames: the calendar shown, the level hidden and
  // both result dialogs gone. False means that it never settled.
  bool BackOnCalendar() {
    return app->RunUntil([&] {
      return c().uiDailyChallenge->IsShow() && !game().IsShow() && !c().uiDailyChallengeWin &&
             !c().uiDailyChalengeLose;
    }, 180);
  }

  // Declared before the app, as the clock is, so that both outlive it: members are destroyed in
  // reverse order and the harness runs on this save.
  testsupport::SaveSandbox save;
  eng::ScopedLocalClock clock{eng::CivilDate{2025, 3, 3}};
  std::unique_ptr<testsupport::AppHarness> app;
  int coinsBefore = 0;
};

TEST_F(ResultDialogRaces, CollectTappedAsTheWinPopsInPaysOnceAndItsButtonsAreDeadWhileItCloses) {
  PlayToday();
  // The result is shown directly, without playing the level, so the test starts at the very moment
  // the dialog pops in.
  c().ShowChallengeWin(120);
  ASSERT_TRUE(app->TapAsItPopsIn(c().uiDailyChallengeWin, "Collect"));
  // These two taps reach a dialog that is already closing. Their return values are left unread,
  // because a tap that finds no button is as good as one that is ignored.
  app->TapButton(Of(c().uiDailyChallengeWin), "DoubleReward");
  app->TapButton(Of(c().uiDailyChallengeWin), "Collect");
  ASSERT_TRUE(BackOnCalendar());
  EXPECT_EQ(Coins(), coinsBefore + game::UIDailyChallengeWin::kReward);
  EXPECT_FALSE(c().uiVideoUnavailable) << "no video was asked for";
  EXPECT_FALSE(c().uiVideoOpen);
}

TEST_F(ResultDialogRaces, QuitTappedAsTheLosePopsInWinsOverARetryWhileItCloses) {
  PlayToday();
  c().ShowChallengeLose();
  ASSERT_TRUE(app->TapAsItPopsIn(c().uiDailyChalengeLose, "Quit"));
  app->TapButton(Of(c().uiDailyChalengeLose), "Retry");
  ASSERT_TRUE(BackOnCalendar());
  app->Frames(30);
  EXPECT_FALSE(game().IsShow()) << "the retry did not start the level again";
  // The value -1 means that no lost game is waiting to be continued.
  EXPECT_EQ(game().gameOverFloorIndex, -1);
  EXPECT_EQ(Coins(), coinsBefore);
}

TEST_F(ResultDialogRaces, TheLevelUnavailableTipTakesOneTapAsItPopsInAndTheCalendarAnswersAfter) {
  testsupport::TempDir dir;
  app = std::make_unique<testsupport::AppHarness>(save);
  // An empty database takes the place of the real one before the calendar opens, so looking up
  // today's level finds nothing and Play leads to the tip.
  c().dbLevelManager = game::sql::Database::Open(dir.Path() / "empty.db", game::sql::OpenMode::ReadWriteCreate);
  OpenCalendar();
  app->Tap(c().uiDailyChallenge->mCalendarMonthItem->mPlayButton.Get());
  ASSERT_TRUE(app->TapAsItPopsIn(c().uiLevelUnavailable, "OK"));
  app->TapButton(Of(c().uiLevelUnavailable), "OK");
  ASSERT_TRUE(app->RunUntil([&] { return !c().uiLevelUnavailable; }, 120));
  app->Frames(5);
  EXPECT_TRUE(c().uiDailyChallenge->IsShow());
  // The calendar must be the top dialog again, or the Play tap below would not be answered.
  EXPECT_EQ(c().mCurrentTopDialog.Get(), c().uiDailyChallenge.Get());

  app->Tap(c().uiDailyChallenge->mCalendarMonthItem->mPlayButton.Get());
  app->Frames(30);
  EXPECT_TRUE(c().uiLevelUnavailable) << "the calendar's Play answers again";
}

TEST_F(ResultDialogRaces, TheGuidesOkTappedAsItPopsInClosesItOnceAndThePauseAnswersAfter) {
  save.Put("DataStatistics", R"({"isRated":false,"playtimes":3,"wintimes":0,"apptimes":1})");
  save.SeenEveryPickupGuide();
  app = std::make_unique<testsupport::AppHarness>(save);
  ASSERT_TRUE(app->StartToHome());
  ASSERT_TRUE(app->TapButton(c().uiHome->gameObject(), "Play"));
  ASSERT_TRUE(app->RunUntil([&] { return c().uiGame->IsShow(); }, 120));
  app->Frames(60);
  ASSERT_TRUE(app->TapButton(c().uiGame->gameObject(), "PauseButton"));
  ASSERT_TRUE(c().uiPause);
  app->Frames(30);
  ASSERT_TRUE(app->TapButton(Of(c().uiPause), "HowToPlay"));
  ASSERT_TRUE(app->TapAsItPopsIn(c().uiGuide, "OK"));
  app->TapButton(Of(c().uiGuide), "OK");
  ASSERT_TRUE(app->RunUntil([&] { return !c().uiGuide; }, 60));
  ASSERT_TRUE(c().uiPause);
  // The second OK tap could have fallen through to the pause menu beneath and closed it too.
  EXPECT_FALSE(c().uiPause->IsClosing()) << "the guide's taps stayed on the guide";
  ASSERT_TRUE(app->TapButton(Of(c().uiPause), "Continue"));
  ASSERT_TRUE(app->RunUntil([&] { return !c().uiPause; }, 60));
  EXPECT_FALSE(c().uiGame->mPlayer->mPause);
}

TEST_F(ResultDialogRaces, TheCalendarsBackTappedAsItPopsInGoesHomeOnceAndTheCalendarOpensAgainAfter) {
  app = std::make_unique<testsupport::AppHarness>(save);
  ASSERT_TRUE(app->StartToHome());
  app->Tap(*c().uiHome->transform().Find("Menu/DailyChallenge"));
  ASSERT_TRUE(app->RunUntil([&] { return c().uiDailyChallenge->IsShow(); }, 120));
  eng::Transform* back = c().uiDailyChallenge->transform().Find("TopBar/Back");
  ASSERT_TRUE(back);
  app->Tap(*back);  // the body is still popping in
  // Two frames let the first tap start the closing; the second tap then lands on a calendar that
  // is already leaving and must not go home twice.
  app->Frames(2);
  ASSERT_TRUE(c().uiDailyChallenge->IsClosing());
  app->Tap(*back);
  ASSERT_TRUE(app->RunUntil([&] { return c().uiHome->IsShow() && !c().uiDailyChallenge->IsShow(); }, 120));
  app->Frames(30);
  EXPECT_EQ(c().mCurrentTopDialog.Get(), c().uiHome.Get());
  EXPECT_TRUE(c().uiHome->IsShow()) << "one back, one home";

  app->Tap(*c().uiHome->transform().Find("Menu/DailyChallenge"));
  EXPECT_TRUE(app->RunUntil([&] { return c().uiDailyChallenge->IsShow() && !c().uiHome->IsShow(); }, 120));
}

}  // namespace
