/*
 * Sends a second tap or a game event while a dialog is on its way in or out, and checks that it
 * counts once or not at all, both on screen and in what is stored: coins, board, settings. A save
 * is written first, then the app starts to its home screen, and helpers walk through Play and the
 * pause button. TapButton returning true means the tap was delivered, not that the button acted;
 * several tests need a delivered tap to be ignored. RunUntil takes a limit in frames, so a dialog
 * that never goes away fails the test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "ads/AdSdk.h"
#include "engine/services/EventBroadcaster.h"
#include "play/Board.h"
#include "play/NewBrick.h"
#include "play/Player.h"
#include "play/PropPrices.h"
#include "save/DataFastVolleys.h"
#include "save/DataSetting.h"
#include "save/DataStatistics.h"
#include "save/DataUser.h"
#include "tests/support/AppHarness.h"
#include "ui/UIContinue.h"
#include "ui/UIControl.h"
#include "ui/UIGame.h"
#include "ui/UIHome.h"
#include "ui/UIOneMoreChance.h"
#include "ui/UIOption.h"
#include "ui/UIPause.h"
#include "ui/UITipGetGift.h"
#include "ui/UITipPayConfirm.h"

// Taps that land while a dialog is opening, closing or covered, all through the finger: the
// event system, the buttons and the dialogs as a player reaches them.
namespace {

using testsupport::AppHarness;


// Builds a JSON list of `count` floors of seven cells, with the given floor first and empty ones
// after. EmptyFloors(2, "[1,0,0,0,0,0,0]") gives [[1,0,0,0,0,0,0],[0,0,0,0,0,0,0]]; a count below
// 1 still gives the first floor.
std::string EmptyFloors(int count, const std::string& firstFloor) {
  std::string floors = "[" + firstFloor;
  for (int i = 1; i < count; ++i) floors += ",[0,0,0,0,0,0,0]";
  return floors + "]";
}

/// The app at its home screen on a save of a player who has seen the tips already, with 50 coins
/// and, when `nearTheDeadline`, a saved game whose bottom brick stands one floor above the line.
class DialogRaces : public testing::Test {
 protected:
  // The default lets TEST_F build the plain fixture; the deadline fixture passes true.
  explicit DialogRaces(bool nearTheDeadline = false)
      : app({1080, 1920}, [nearTheDeadline](testsupport::SaveSandbox& save) {
          save.Put("DataStatistics", R"({"isRated":false,"playtimes":3,"wintimes":0,"apptimes":1})");
          save.SeenEveryPickupGuide();
          const std::string board = nearTheDeadline ? EmptyFloors(7, "[1,0,0,0,0,0,0]") : "[]";
          // The 50 coins are the base of the sums below: 60 after a gift of ten, 20 after the paid
          // continue.
          save.Put("DataUserSave", R"({"coins":50,"bestScore":7,"ballNum":1,"boardList":)" + board + "}");
          // The value list has the shape of the board list: the cell coded 1 there holds 60 here.
          if (nearTheDeadline) save.Put("BoardValues", EmptyFloors(7, "[60,0,0,0,0,0,0]"));
        }) {}
  void SetUp() override { ASSERT_TRUE(app.StartToHome()); }

  game::UIControl& c() { return app.control(); }
  game::UIGame& game() { return *c().uiGame; }
  game::Player& player() { return *game().mPlayer; }
  int coins() { return game::DataUser::Instance()->GetDataUser().coins; }
  static eng::GameObject* Of(const eng::Handle<game::UIFloatDialog>& dialog) {
    return dialog ? dialog->gameObject() : nullptr;
  }

  /// Play on the home screen, and the field in place.
  void PlayFromHome() {
    ASSERT_TRUE(app.TapButton(c().uiHome->gameObject(), "Play"));
    ASSERT_TRUE(app.RunUntil([&] { return game().IsShow(); }, 120));
    app.Frames(60);
  }
  /// The pause button, and the pause dialog fully shown.
  void OpenPause() {
    ASSERT_TRUE(app.TapButton(game().gameObject(), "PauseButton"));
    ASSERT_TRUE(c().uiPause);
    app.Frames(30);
  }
  /// Every brick on the field stands on a cell of its own and the grid knows each of them.
  void ExpectOneBrickPerBrickCell() {
    std::set<std::pair<int, int>> cells;
    // emplace reports false for a pair already in the set, so a second brick on one cell fails
    // here with its place.
    for (game::NewBrick* brick : app.scene().FindObjectsOfType<game::NewBrick>())
      EXPECT_TRUE(cells.emplace(brick->mRow, brick->mColumn).second)
          << "two bricks on floor " << brick->mRow << ", column " << brick->mColumn;
    size_t codes = 0;
    for (const auto& floor : game().mBoard->mBoardBrickList)
      for (int32_t code : floor) codes += code == 1 ? 1 : 0;
    EXPECT_EQ(cells.size(), codes);
  }

  AppHarness app;
};

class HomeClosingRace : public DialogRaces, public testing::WithParamInterface<const char*> {};

// The home screen takes half a second to close after Play.
TEST_P(HomeClosingRace, ATapOnTheClosingHomeOpensNothingAndTheGameStaysWhole) {
  ASSERT_TRUE(app.TapButton(c().uiHome->gameObject(), "Play"));
  // Four frames of about thirty: the screen is surely closing but its buttons can still be hit.
  app.Frames(4);
  ASSERT_TRUE(c().uiHome->IsClosing());
  ASSERT_TRUE(app.TapButton(c().uiHome->gameObject(), GetParam()));
  // Both conditions are needed, since the game has to be up and the home screen gone before the
  // pop-up handles say anything final.
  ASSERT_TRUE(app.RunUntil([&] { return game().IsShow() && !c().uiHome->IsShow(); }, 120));
  app.Frames(60);
  EXPECT_FALSE(c().uiOption);
  EXPECT_FALSE(c().uiRate);
  EXPECT_EQ(c().mCurrentTopDialog.Get(), &game());

  // The rest of the round trip is played because a stray pop-up could have left the links wrong:
  // the pause must float on the game, hold the shooter and lead home with the board saved.
  OpenPause();
  EXPECT_EQ(c().uiPause->floatParentDialog.Get(), &game());
  EXPECT_TRUE(player().mPause) << "the pause holds the shooter";
  ASSERT_TRUE(app.TapButton(Of(c().uiPause), "BackHome"));
  ASSERT_TRUE(app.RunUntil([&] { return c().uiHome->IsShow() && !c().uiPause; }, 120));
  EXPECT_FALSE(game().IsShow());
  EXPECT_FALSE(game::DataUser::Instance()->GetDataUser().boardList.empty()) << "the game was kept";
}

INSTANTIATE_TEST_SUITE_P(Buttons, HomeClosingRace, testing::Values("Options", "Rate"));

TEST_F(DialogRaces, RetryDuringBackHomeIsIgnoredAndTheSavedGameComesBackWhole) {
  PlayFromHome();
  // A copy, to compare with both the save after Back Home and the board rebuilt by the second
  // Play.
  const auto saved = game().mBoard->mBoardBrickList;
  OpenPause();
  ASSERT_TRUE(app.TapButton(Of(c().uiPause), "BackHome"));
  app.Frames(3);
  ASSERT_TRUE(c().uiPause && c().uiPause->IsClosing());
  ASSERT_TRUE(app.TapButton(Of(c().uiPause), "Retry"));
  ASSERT_TRUE(app.RunUntil([&] { return c().uiHome->IsShow() && !c().uiPause; }, 120));
  app.Frames(30);
  EXPECT_FALSE(game().IsShow());
  EXPECT_EQ(game::DataUser::Instance()->GetDataUser().boardList, saved) << "Back Home keeps the game";
  // An accepted Retry would have laid out a new game, whose bricks would still stand in the scene
  // behind the home screen.
  EXPECT_TRUE(app.scene().FindObjectsOfType<game::NewBrick>().empty()) << "no game on the hidden screen";

  PlayFromHome();
  EXPECT_EQ(game().mBoard->mBoardBrickList, saved);
  ExpectOneBrickPerBrickCell();
}

TEST_F(DialogRaces, RetryTappedTwiceStartsOneGame) {
  PlayFromHome();
  OpenPause();
  // Read after the first game has started, so the difference counts retries alone: two accepted
  // taps would give plays + 2.
  const int plays = game::DataStatistics::Instance()->playTimes();
  ASSERT_TRUE(app.TapButton(Of(c().uiPause), "Retry"));
  ASSERT_TRUE(app.TapButton(Of(c().uiPause), "Retry"));
  ASSERT_TRUE(app.RunUntil([&] { return !c().uiPause; }, 120));
  app.Frames(60);
  EXPECT_EQ(game::DataStatistics::Instance()->playTimes(), plays + 1);
  ExpectOneBrickPerBrickCell();
  EXPECT_FALSE(player().mPause);
}

TEST_F(DialogRaces, APopUpsButtonsAnswerAgainOnceThePopUpAboveHasGone) {
  PlayFromHome();
  OpenPause();
  // The second round shows that the pause's buttons are freed after each pop-up, not just the
  // first time.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(app.TapButton(Of(c().uiPause), "HowToPlay"));
    ASSERT_TRUE(c().uiGuide);
    EXPECT_EQ(c().uiGuide->floatParentDialog.Get(), c().uiPause.Get());
    app.Frames(30);
    ASSERT_TRUE(app.TapButton(Of(c().uiGuide), "OK"));
    ASSERT_TRUE(app.RunUntil([&] { return !c().uiGuide; }, 60));
  }
  ASSERT_TRUE(app.TapButton(Of(c().uiPause), "Continue"));
  ASSERT_TRUE(app.RunUntil([&] { return !c().uiPause; }, 60));
  EXPECT_FALSE(player().mPause);
}

// Pop-ups opened by the game itself (a gift, a tip) rather than by a tap on the closing dialog.
TEST_F(DialogRaces, APopUpNeverSettlesOnAClosingDialog) {
  ASSERT_TRUE(app.TapButton(c().uiHome->gameObject(), "Play"));
  // Called on the control rather than tapped, so the refusal has to come from the opener, not from
  // a dead button.
  c().ShowOption();
  EXPECT_FALSE(c().uiOption) << "nothing to stay on while the home screen closes";
  ASSERT_TRUE(app.RunUntil([&] { return game().IsShow(); }, 120));
  app.Frames(60);

  OpenPause();
  ASSERT_TRUE(app.TapButton(Of(c().uiPause), "Continue"));
  // The pause is closing but still exists, so the guide has to look past it to the screen beneath.
  c().ShowGuide();
  ASSERT_TRUE(c().uiGuide);
  EXPECT_EQ(c().uiGuide->floatParentDialog.Get(), &game()) << "over the game, not the closing pause";
  ASSERT_TRUE(app.RunUntil([&] { return !c().uiPause; }, 60));
  // The two holds overlap: the closing pause must not release the shooter while the guide is up,
  // and only the guide's end may.
  EXPECT_TRUE(player().mPause) << "the tip still holds the shooter";
  c().uiGuide->Close(true);
  ASSERT_TRUE(app.RunUntil([&] { return !c().uiGuide; }, 60));
  EXPECT_FALSE(player().mPause);
}

// A rewarded video that finishes while the home screen closes into the game: its coins are paid at
// once, and its tip comes up over the game as soon as the game can take it, once.
TEST_F(DialogRaces, AVideosGiftThatArrivesWhileTheScreenClosesIsPaidAndShownOverTheNextOne) {
  ASSERT_TRUE(app.TapButton(c().uiHome->gameObject(), "Play"));
  ASSERT_TRUE(c().uiHome->IsClosing());
  // The first event pays 50 + 10 = 60 and leaves its tip waiting. The second finds that tip still
  // waiting and pays nothing, so the sum stays at 60 and not 70.
  eng::Events().Broadcast(game::AdSdk::MESSAGE_REWARDED_VIDEO_COMPLETE);
  EXPECT_EQ(coins(), 60) << "the watched video pays even with no dialog to show it";
  eng::Events().Broadcast(game::AdSdk::MESSAGE_REWARDED_VIDEO_COMPLETE);
  EXPECT_EQ(coins(), 60) << "one gift tip at a time, as when it is up";
  ASSERT_TRUE(app.RunUntil([&] { return static_cast<bool>(c().uiGetGiftAds); }, 120));
  EXPECT_TRUE(game().IsShow());
  EXPECT_EQ(c().uiGetGiftAds->floatParentDialog.Get(), &game());
  EXPECT_EQ(static_cast<game::UITipGetGift*>(c().uiGetGiftAds.Get())->mTipsNum->text, "x10");
  app.Frames(30);
  ASSERT_TRUE(app.TapButton(Of(c().uiGetGiftAds), "OK"));
  ASSERT_TRUE(app.RunUntil([&] { return !c().uiGetGiftAds; }, 60));
  // Two more seconds give a second queued tip the chance to appear.
  app.Frames(120);
  EXPECT_FALSE(c().uiGetGiftAds) << "shown once";
  EXPECT_EQ(coins(), 60);
}

TEST_F(DialogRaces, TheFastVolleySwitchTappedAsOptionsPopsInIsStoredAndOptionsClosesAfter) {
  ASSERT_TRUE(app.TapButton(c().uiHome->gameObject(), "Options"));
  app.Frames(2);
  auto* option = static_cast<game::UIOption*>(c().uiOption.Get());
  ASSERT_TRUE(option && option->mToggleFastVolleys);
  app.Tap(option->mToggleFastVolleys->transform());  // the panel is still growing
  // The setting is checked in memory and on disk, as the tap has to store it at once.
  EXPECT_TRUE(game::DataFastVolleys::Instance()->IsOn());
  EXPECT_EQ(app.save().OnDisk("FastVolleys"), "true");
  ASSERT_TRUE(app.TapButton(option->gameObject(), "Close"));
  ASSERT_TRUE(app.RunUntil([&] { return !c().uiOption; }, 60));
  EXPECT_EQ(c().mCurrentTopDialog.Get(), c().uiHome.Get());
}

// A switch flipped while its dialog closes once flipped and saved the setting the player had left.
TEST_F(DialogRaces, SwitchesTappedWhileTheirDialogClosesStayAsTheyWere) {
  ASSERT_TRUE(app.TapButton(c().uiHome->gameObject(), "Options"));
  app.Frames(30);
  auto* option = static_cast<game::UIOption*>(c().uiOption.Get());
  ASSERT_TRUE(option && option->mToggleFastVolleys);
  ASSERT_TRUE(app.TapButton(option->gameObject(), "Close"));
  app.Tap(option->mToggleFastVolleys->transform());
  ASSERT_TRUE(app.RunUntil([&] { return !c().uiOption; }, 60));
  // One tap turns this switch on in the test above, so off here means that the tap on the closing
  // dialog was dropped.
  EXPECT_FALSE(game::DataFastVolleys::Instance()->IsOn());

  PlayFromHome();
  OpenPause();
  auto* pause = static_cast<game::UIPause*>(c().uiPause.Get());
  const bool sound = game::DataSetting::Instance()->GetGameSound();
  const bool music = game::DataSetting::Instance()->GetGameMusic();
  ASSERT_TRUE(app.TapButton(pause->gameObject(), "Continue"));
  // Both switches are compared with the values read before, so the test holds whatever the saved
  // settings are.
  app.Tap(pause->ToggleSound->transform());
  app.Tap(pause->ToggleMusic->transform());
  ASSERT_TRUE(app.RunUntil([&] { return !c().uiPause; }, 60));
  EXPECT_EQ(game::DataSetting::Instance()->GetGameSound(), sound);
  EXPECT_EQ(game::DataSetting::Instance()->GetGameMusic(), music);
}

TEST_F(DialogRaces, TheNewItemTipsOkTappedAsItPopsInClosesItOnceAndThePauseAnswersAfter) {
  PlayFromHome();
  c().ShowPropsGuide("AddBall");
  ASSERT_TRUE(app.TapAsItPopsIn(c().uiPropsGuide, "OK"));
  // The result is ignored: the first tap may have closed the tip already, and then there is no
  // button left to hit.
  app.TapButton(Of(c().uiPropsGuide), "OK");
  ASSERT_TRUE(app.RunUntil([&] { return !c().uiPropsGuide; }, 60));
  app.Frames(2);
  EXPECT_FALSE(c().uiPause) << "the tip's taps stayed on the tip";
  EXPECT_FALSE(player().mPause);
  OpenPause();
  EXPECT_EQ(c().uiPause->floatParentDialog.Get(), &game());
}

TEST_F(DialogRaces, BuyTappedWhileCancelClosesTheConfirmationBuysNothing) {
  PlayFromHome();
  const auto values = game().mBoard->mBoardValueList;
  ASSERT_TRUE(app.TapButton(game().gameObject(), "HalveButton"));
  ASSERT_TRUE(c().uiPayConfirm);
  app.Frames(30);
  ASSERT_TRUE(app.TapButton(Of(c().uiPayConfirm), "Cancel"));
  ASSERT_TRUE(app.TapButton(Of(c().uiPayConfirm), "Buy"));
  ASSERT_TRUE(app.RunUntil([&] { return !c().uiPayConfirm; }, 120));
  app.Frames(30);
  EXPECT_EQ(coins(), 50);
  EXPECT_EQ(game().mBoard->mBoardValueList, values);
  EXPECT_FALSE(player().mPause);
}

TEST_F(DialogRaces, TheOneMoreChanceVideoButtonIsDeadWhileTheOfferCloses) {
  PlayFromHome();
  game().GameOver(game().GetCurrentFloor());
  eng::Handle<game::UIOneMoreChance> offer = static_cast<game::UIOneMoreChance*>(c().uiOneMoreChance.Get());
  ASSERT_TRUE(offer);
  // The handle is tested first because the offer could be gone in a later frame. 600 frames give
  // the countdown ten seconds.
  ASSERT_TRUE(app.RunUntil([&] { return offer && offer->IsClosing(); }, 600)) << "the countdown runs out";
  ASSERT_TRUE(app.TapButton(offer->gameObject(), "WatchAd"));
  EXPECT_FALSE(c().uiVideoUnavailable) << "no video offered any more";
  ASSERT_TRUE(app.RunUntil([&] { return static_cast<bool>(c().uiContinue); }, 60));
  EXPECT_EQ(c().uiContinue->floatParentDialog.Get(), &game());
}

class DialogRacesNearTheDeadline : public DialogRaces {
 protected:
  DialogRacesNearTheDeadline() : DialogRaces(true) {}
};

TEST_F(DialogRacesNearTheDeadline, BuyTappedAsTheConfirmationPopsInAndAgainAsItClosesPaysOnce) {
  PlayFromHome();
  ASSERT_TRUE(app.TapButton(game().gameObject(), "HalveButton"));
  ASSERT_TRUE(app.TapAsItPopsIn(c().uiPayConfirm, "Buy"));
  app.TapButton(Of(c().uiPayConfirm), "Buy");
  ASSERT_TRUE(app.RunUntil([&] { return !c().uiPayConfirm; }, 120));
  app.Frames(30);
  EXPECT_EQ(coins(), 50 - game::kHalvePrice);
  ASSERT_FALSE(game().mBoard->mBoardValueList.empty());
  // Halving once gives 60 / 2 = 30; a second accepted tap would leave 15 and take the price twice.
  EXPECT_EQ(game().mBoard->mBoardValueList[0][0], 30) << "the saved 60 halved once";
  EXPECT_FALSE(player().mPause);
}

// The last ball lands, the prop buttons come back and a prop's confirmation opens while the
// field slides its bottom brick into the line.
TEST_F(DialogRacesNearTheDeadline, TheLostGamesOfferReplacesAConfirmationLeftOpenAndThePaidContinueWorks) {
  PlayFromHome();
  app.Drag(90);
  ASSERT_TRUE(app.RunUntil([&] { return player().TurnInProgress(); }, 60));
  // Two waits in this order: without the first, the input could still be unlocked because the turn
  // had not begun, and the second would end at once.
  ASSERT_TRUE(app.RunUntil([&] { return !player().InputLocked(); }, 1200)) << "the turn ends";
  app.Frames(21);  // the prop buttons are back; the field has not moved yet
  // -1 means no floor has ended the game yet, so the confirmation opens before the loss.
  ASSERT_EQ(game().gameOverFloorIndex, -1);
  ASSERT_TRUE(app.TapButton(game().gameObject(), "HalveButton"));
  ASSERT_TRUE(c().uiPayConfirm);

  ASSERT_TRUE(app.RunUntil([&] { return static_cast<bool>(c().uiOneMoreChance); }, 120)) << "the game is lost";
  app.Frames(1);
  EXPECT_FALSE(c().uiPayConfirm) << "the offer took the confirmation's place";
  EXPECT_EQ(c().uiOneMoreChance->floatParentDialog.Get(), &game());
  EXPECT_EQ(coins(), 50);

  ASSERT_TRUE(app.RunUntil(
      [&] {
        // A cast of null stays null, so the test of `cont` covers the frames before the dialog
        // exists; the ready flag then covers those in which its buttons do not answer yet.
        auto* cont = static_cast<game::UIContinue*>(c().uiContinue.Get());
        return cont && cont->mDialogButtonClickReady;
      },
      600));
  EXPECT_EQ(c().uiContinue->floatParentDialog.Get(), &game());
  ASSERT_TRUE(app.TapButton(Of(c().uiContinue), "Continue"));
  ASSERT_TRUE(c().uiPayConfirm) << "the paid continue asks for its coins";
  EXPECT_EQ(static_cast<game::UITipPayConfirm*>(c().uiPayConfirm.Get())->mGoodsDesc->text, "One  More  Chance!");
  app.Frames(30);
  ASSERT_TRUE(app.TapButton(Of(c().uiPayConfirm), "Buy"));
  ASSERT_TRUE(app.RunUntil([&] { return !c().uiContinue; }, 120));
  // 50 - 30 = 20: the continue is paid once, and the replaced confirmation took nothing.
  EXPECT_EQ(coins(), 20);
  EXPECT_EQ(game().gameOverFloorIndex, -1) << "the game goes on";
}

}  // namespace
