/*
 * Drives the game through the finger to pin down when a prop's coins are taken and when the prop
 * acts. The fixture seeds a save and walks from the home screen into the game. Each test then
 * opens the confirmation, taps Buy and looks at the coins while the dialog is still closing, the
 * stretch between payment and effect. One test lets the closing finish and sees the prop act; the
 * other interrupts it with a lost game and sees the refund.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/LogCapture.h"
#include "play/Board.h"
#include "play/PropPrices.h"
#include "save/DataUser.h"
#include "tests/support/AppHarness.h"
#include "ui/UIControl.h"
#include "ui/UIGame.h"
#include "ui/UIHome.h"

// The pay confirmation takes a prop's coins when it is confirmed, and only there; a confirmation
// that is taken away before its purchase is made gives them back.
namespace {

/// The app at its home screen with 50 coins, on a saved game whose bottom brick (60) stands one
/// floor above the line.
class PayConfirm : public testing::Test {
 protected:
  PayConfirm()
      : app({1080, 1920}, [](testsupport::SaveSandbox& save) {
          save.Put("DataStatistics", R"({"isRated":false,"playtimes":3,"wintimes":0,"apptimes":1})");
          save.SeenEveryPickupGuide();
          // The two 7 by 7 grids grow in step, so that the brick at floor 0, column 0 finds its
          // value 60 at the same index; floors 1 to 6 stay empty.
          std::string board = "[[1,0,0,0,0,0,0]", values = "[[60,0,0,0,0,0,0]";
          for (int floor = 1; floor < 7; ++floor) {
            board += ",[0,0,0,0,0,0,0]";
            values += ",[0,0,0,0,0,0,0]";
          }
          save.Put("DataUserSave", R"({"coins":50,"bestScore":7,"ballNum":1,"boardList":)" + board + "]}");
          save.Put("BoardValues", values + "]");
        }) {}
  void SetUp() override {
    ASSERT_TRUE(app.StartToHome());
    ASSERT_TRUE(app.TapButton(c().uiHome->gameObject(), "Play"));
    ASSERT_TRUE(app.RunUntil([&] { return game().IsShow(); }, 120));
    app.Frames(60);
  }

  game::UIControl& c() { return app.control(); }
  game::UIGame& game() { return *c().uiGame; }
  int coins() { return game::DataUser::Instance()->GetDataUser().coins; }
  int bottomBrick() { return game().mBoard->mBoardValueList.at(0).at(0); }
  std::string coinLabel() { return game().mCoin->text; }

  testsupport::AppHarness app;
};

struct Prop {
  const char* button;
  int32_t price;
  int bottomBrickAfter;  // the saved 60, halved or broken
};

// The order matters because both entries run on one board and one purse: halving makes 30 of 60
// while the brick still stands, and the 50 coins have to cover both prices.
const std::vector<Prop> kProps{{"HalveButton", game::kHalvePrice, 30}, {"BreakRowButton", game::kBreakRowPrice, 0}};

TEST_F(PayConfirm, ConfirmingTakesTheCoinsAtOnceAndThePropActsOnceTheConfirmationHasClosed) {
  for (const Prop& prop : kProps) {
    SCOPED_TRACE(prop.button);
    // Read afresh in each round, since the second prop starts from the coins and the brick of 30
    // that the first one left.
    const int before = coins();
    const int bottom = bottomBrick();
    ASSERT_TRUE(app.TapButton(game().gameObject(), prop.button));
    ASSERT_TRUE(c().uiPayConfirm);
    app.Frames(30);
    ASSERT_TRUE(app.TapButton(c().uiPayConfirm->gameObject(), "Buy"));
    EXPECT_EQ(coins(), before - prop.price) << "taken as the purchase is confirmed";
    ASSERT_TRUE(c().uiPayConfirm) << "still closing";
    EXPECT_EQ(bottomBrick(), bottom) << "the prop waits for the confirmation to close";
    ASSERT_TRUE(app.RunUntil([&] { return !c().uiPayConfirm; }, 120));
    app.Frames(30);
    EXPECT_EQ(coins(), before - prop.price) << "and taken once";
    EXPECT_EQ(coinLabel(), std::to_string(before - prop.price));
    // An expected value of 0 skips this check, so breaking the row is judged by its coins alone.
    if (prop.bottomBrickAfter > 0) EXPECT_EQ(bottomBrick(), prop.bottomBrickAfter);
  }
}

TEST_F(PayConfirm, APaidConfirmationTakenAwayByTheLostGamesOfferGivesTheCoinsBack) {
  eng::LogCapture log;
  ASSERT_TRUE(app.TapButton(game().gameObject(), "HalveButton"));
  ASSERT_TRUE(c().uiPayConfirm);
  app.Frames(30);
  ASSERT_TRUE(app.TapButton(c().uiPayConfirm->gameObject(), "Buy"));
  ASSERT_EQ(coins(), 50 - game::kHalvePrice);
  ASSERT_TRUE(c().uiPayConfirm) << "closing";

  // This has to come while the paid dialog is still closing; once it had closed, the prop would
  // have acted and no refund would be due.
  game().GameOver(game().GetCurrentFloor());  // the offer replaces every pop-up over the game
  EXPECT_FALSE(c().uiPayConfirm);
  ASSERT_TRUE(c().uiOneMoreChance);
  app.Frames(60);
  EXPECT_EQ(coins(), 50) << "nothing was bought";
  EXPECT_EQ(coinLabel(), "50");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                           "UITipPayConfirm: the purchase was taken away before it was made; " +
                               std::to_string(game::kHalvePrice) + " coins given back"));
}

}  // namespace
