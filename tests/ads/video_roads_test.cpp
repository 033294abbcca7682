#include <gtest/gtest.h>

#include "ads/AdSdk.h"
#include "save/DataUser.h"
#include "tests/support/AppHarness.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/ServiceWorld.h"
#include "ui/UIFloatDialog.h"

namespace {

// The no-stars tip's video carries no callback of its own: its completion is the broadcast, which the
// app controller pays as the 10-coin gift.
TEST(VideoRoads, TheNoStarsVideoPaysTheGiftThroughTheBroadcastOnce) {
  testsupport::RecordingAdsPlugin ads;
  testsupport::ScopedRemoteSettings settings(testsupport::AllAdsOn());
  testsupport::AppHarness app;
  game::UIControl& c = app.control();
  ASSERT_TRUE(app.StartToHome());
  const int coins = game::DataUser::Instance()->GetDataUser().coins;
  ads.video.Loaded();
  c.ShowNoStars();
  app.Frames(30);
  ASSERT_TRUE(app.TapButton(c.uiNoStars->gameObject(), "WatchAd"));
  ASSERT_TRUE(c.uiVideoOpen);
  EXPECT_EQ(ads.calls.back(), "video show");
  ads.video.Watch(true);
  EXPECT_FALSE(c.uiGetGiftAds) << "paid one frame later";
  app.Frame();
  EXPECT_TRUE(c.uiGetGiftAds);
  EXPECT_FALSE(c.uiVideoOpen);
  EXPECT_EQ(game::DataUser::Instance()->GetDataUser().coins, coins + 10);
  app.Frames(5);
  EXPECT_EQ(game::DataUser::Instance()->GetDataUser().coins, coins + 10);
}

}  // namespace
