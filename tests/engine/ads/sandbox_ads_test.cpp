#include "engine/ads/SandboxAds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/services/TimedScheduler.h"
#include "engine/ui/Pointer.h"
#include "tests/support/CanvasScene.h"

namespace {

using eng::ads::AdPosition;
using eng::ads::AdRequest;
using eng::ads::AdSize;
using eng::ads::SandboxAds;
using eng::ads::SandboxSettings;

// A main canvas, the game's input and the scheduler's clock, as the host has them.
class SandboxNetwork : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Scheduler().Reset();
    eng::Input::SetState(&input);
  }
  void TearDown() override {
    eng::Input::SetState(nullptr);
    eng::Scheduler().Reset();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      ui.Frame();
      input.NewFrame();
    }
  }

  eng::InputState input;  // outlives the scene, as the host's does
  testsupport::CanvasScene ui{{1080, 1920}};
};

// Every kind of ad answers its load once, when the load's seconds have passed on the scheduler's clock:
// loaded at a fill of 100 %, "No fill" at 0 %.
TEST_F(SandboxNetwork, ALoadReportsOnceAfterItsSecondsWithTheFillDrawn) {
  enum class Kind { Banner, Interstitial, Video };
  struct Case {
    Kind kind;
    int fillPercent;
  };
  for (const Case c : {Case{Kind::Banner, 100}, Case{Kind::Banner, 0}, Case{Kind::Interstitial, 100},
                       Case{Kind::Interstitial, 0}, Case{Kind::Video, 100}, Case{Kind::Video, 0}}) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << ", fill " << c.fillPercent);
    eng::Scheduler().Reset();
    SandboxAds network(SandboxSettings{.fillPercent = c.fillPercent, .loadSeconds = 1.5});
    int loaded = 0;
    std::vector<std::string> failures;
    auto onLoaded = [&] { ++loaded; };
    auto onFailed = [&](const std::string& message) { failures.push_back(message); };
    std::unique_ptr<eng::ads::BannerView> banner;
    std::unique_ptr<eng::ads::InterstitialAd> interstitial;
    switch (c.kind) {
      case Kind::Banner:
        banner = network.CreateBannerView("banner-unit", AdSize::Banner(), AdPosition::Bottom);
        banner->OnAdLoaded = onLoaded;
        banner->OnAdFailedToLoad = onFailed;
        banner->LoadAd(AdRequest{});
        break;
      case Kind::Interstitial:
        interstitial = network.CreateInterstitial("interstitial-unit");
        interstitial->OnAdLoaded = onLoaded;
        interstitial->OnAdFailedToLoad = onFailed;
        interstitial->LoadAd(AdRequest{});
        break;
      case Kind::Video:
        network.RewardedVideo().OnAdLoaded = onLoaded;
        network.RewardedVideo().OnAdFailedToLoad = onFailed;
        network.RewardedVideo().LoadAd(AdRequest{}, "video-unit");
        break;
    }
    eng::Scheduler().Advance(1.4);
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(failures.empty());
    eng::Scheduler().Advance(0.2);
    eng::Scheduler().Advance(5);
    EXPECT_EQ(loaded, c.fillPercent == 100 ? 1 : 0);
    EXPECT_EQ(failures, c.fillPercent == 100 ? std::vector<std::string>{} : std::vector<std::string>{"No fill"});
  }
}

// A rewarded card pauses the game and takes its input while it is up; it pays only once the count
// reaches zero, and gives the time and the input back once it is gone at the end of its frame.
TEST_F(SandboxNetwork, ARewardedCardPaysOnlyWhenWatchedToTheEndAndGivesTheGameBack) {
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched to the end" : "closed early");
    SandboxAds network(SandboxSettings{.fillPercent = 100, .loadSeconds = 0, .videoSeconds = 1});
    eng::ads::RewardBasedVideoAd& video = network.RewardedVideo();
    int opened = 0, rewarded = 0, closed = 0;
    video.OnAdOpening = [&] { ++opened; };
    video.OnAdRewarded = [&] { ++rewarded; };
    video.OnAdClosed = [&] { ++closed; };
    video.LoadAd(AdRequest{}, "video-unit");
    eng::Scheduler().Advance(0);
    ASSERT_TRUE(video.IsLoaded());

    video.Show();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(video.IsLoaded());  // the show used the load up
    EXPECT_TRUE(eng::ads::FullScreenAdShowing());
    EXPECT_EQ(eng::GameTime().timeScale, 0);
    EXPECT_NE(eng::Input::State(), &input);

    Frames(watched ? 70 : 30);  // 70 or 30 frames of a sixtieth of a real second
    EXPECT_EQ(rewarded, watched ? 1 : 0);
    EXPECT_EQ(closed, 0);
    input.InjectBack();
    Frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewarded, watched ? 1 : 0);
    EXPECT_FALSE(eng::ads::FullScreenAdShowing());
    EXPECT_EQ(eng::GameTime().timeScale, 1);
    EXPECT_EQ(eng::Input::State(), &input);
    Frames(90);
    EXPECT_EQ(rewarded, watched ? 1 : 0);
  }
}

// An interstitial destroyed by its owner while its card is up takes the card away without reporting
// the close, and the game has its time and input back.
TEST_F(SandboxNetwork, AnInterstitialDestroyedWhileShownLeavesQuietly) {
  SandboxAds network(SandboxSettings{.fillPercent = 100, .loadSeconds = 0});
  std::unique_ptr<eng::ads::InterstitialAd> ad = network.CreateInterstitial("interstitial-unit");
  int closed = 0;
  ad->OnAdClosed = [&] { ++closed; };
  ad->LoadAd(AdRequest{});
  eng::Scheduler().Advance(0);
  ad->Show();
  ASSERT_TRUE(eng::ads::FullScreenAdShowing());
  ad->Show();  // one card at a time
  Frames(1);
  ad->Destroy();
  EXPECT_EQ(eng::GameTime().timeScale, 1);
  EXPECT_EQ(eng::Input::State(), &input);
  Frames(1);
  EXPECT_FALSE(eng::ads::FullScreenAdShowing());
  EXPECT_EQ(closed, 0);
}

}  // namespace
