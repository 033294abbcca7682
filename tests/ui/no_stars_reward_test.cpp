// Short of coins for a prop, the player watches the not-enough-coins tip's video: once its gift covers the
// price, the tip steps aside and the purchase asked for is back at its confirmation (the tip once stayed,
// and the player had to close it and ask again).
#include <gtest/gtest.h>

#include <string>

#include "save/DataUser.h"
#include "tests/support/AppHarness.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/ServiceWorld.h"
#include "ui/UIFloatDialog.h"
#include "ui/UIGame.h"

namespace {

struct Case {
  const char* name;
  int coins;
  const char* prop;  // the button tapped
  int price;
  // The gift is 10 coins: 15 + 10 = 25 covers 20, 0 + 10 exactly meets 10, and 5 + 10 = 15 falls
  // short of 20.
  bool covered;      // coins + 10 reach the price
};

constexpr Case kCases[] = {
    {"15 coins, Halve at 20", 15, "HalveButton", 20, true},
    {"0 coins, Break row at 10", 0, "BreakRowButton", 10, true},
    {"5 coins, Halve at 20: still short", 5, "HalveButton", 20, false},
};

TEST(NoStarsReward, AVideoThatCoversThePriceTakesThePlayerBackToTheConfirmation) {
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    // Declared before the app, so the plugin and the settings are destroyed after it and are there
    // for its whole run.
    testsupport::RecordingAdsPlugin ads;
    testsupport::ScopedRemoteSettings settings(testsupport::AllAdsOn());
    testsupport::AppHarness app({1080, 1920}, [&](testsupport::SaveSandbox& save) {
      save.Put("DataStatistics", R"({"isRated":false,"playtimes":5,"wintimes":0,"apptimes":5})");
      save.Put("DataUserSave", R"({"coins":)" + std::to_string(k.coins) + R"(,"bestScore":1,"ballNum":1,"boardList":[]})");
      save.SeenEveryPickupGuide();
    });
    game::UIControl& c = app.control();
    ASSERT_TRUE(app.StartToHome());
    ASSERT_TRUE(app.EnterClassicGame());
    ads.video.Loaded();
    game::UIGame& game = *c.uiGame;
    // Waits until no pop-up is left in the game's list, so that the tap on the prop is not made
    // with one still open.
    ASSERT_TRUE(app.RunUntil([&] { return game.floatSonDialog.empty(); }, 120));

    ASSERT_TRUE(app.TapButton(game.gameObject(), k.prop));
    ASSERT_TRUE(app.RunUntil([&] { return c.uiPayConfirm && c.uiPayConfirm->TakesInput(); }, 60));
    // Kept only to compare addresses later: the confirmation found after the gift must be this
    // very dialog, not a new one.
    const game::UIFloatDialog* pay = c.uiPayConfirm.Get();
    app.Frames(30);
    // Every case starts below its price, so this first Buy has to lead to the tip instead of a
    // purchase.
    ASSERT_TRUE(app.TapButton(c.uiPayConfirm->gameObject(), "Buy"));
    ASSERT_TRUE(app.RunUntil([&] { return c.uiNoStars && c.uiNoStars->TakesInput(); }, 60)) << "not enough coins";
    app.Frames(30);
    ASSERT_TRUE(app.TapButton(c.uiNoStars->gameObject(), "WatchAd"));
    ads.video.Watch(true);
    ASSERT_TRUE(app.RunUntil([&] { return static_cast<bool>(c.uiGetGiftAds); }, 10));
    // The coins are already in the save data when the gift's pop-up appears, before its OK is
    // tapped.
    EXPECT_EQ(game::DataUser::Instance()->GetDataUser().coins, k.coins + 10);
    EXPECT_TRUE(c.uiNoStars) << "the gift's tip comes first";
    app.Frames(30);
    ASSERT_TRUE(app.TapButton(c.uiGetGiftAds->gameObject(), "OK"));
    // Gives the dialogs time to close and the one beneath to take input again before their state
    // is checked.
    app.Frames(90);

    ASSERT_TRUE(c.uiPayConfirm) << "the purchase asked for is still there";
    EXPECT_EQ(c.uiPayConfirm.Get(), pay);
    // With 15 coins against 20 the tip must remain and accept input, and the buying steps below do
    // not apply.
    if (!k.covered) {
      EXPECT_TRUE(c.uiNoStars && c.uiNoStars->TakesInput()) << "still short: the tip stays";
      continue;
    }
    EXPECT_FALSE(c.uiNoStars) << "the tip has stepped aside";
    ASSERT_TRUE(c.uiPayConfirm->TakesInput()) << "the confirmation is on top";
    ASSERT_TRUE(app.TapButton(c.uiPayConfirm->gameObject(), "Buy"));
    app.Frames(60);
    EXPECT_FALSE(c.uiPayConfirm);
    // The price is taken once, from the total with the gift: 15 + 10 - 20 leaves 5, and 0 + 10 -
    // 10 leaves 0.
    EXPECT_EQ(game::DataUser::Instance()->GetDataUser().coins, k.coins + 10 - k.price) << "bought";
  }
}

}  // namespace
