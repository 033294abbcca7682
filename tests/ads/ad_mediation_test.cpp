/*
 * Drives the ad SDK against a test world that records each ad call as text, such as "banner show",
 * and checks which ads go out and when. The fixture builds a new world from a map of remote
 * settings, initialises the ad configuration and then the SDK. A test next plays the ad network's
 * part by reporting an ad as loaded or watched, steps frames, and counts the recorded calls. Ad
 * events are acted on one frame later, so many checks look both before and after a frame. The
 * settings have to be complete before the start, which is why tests edit the map first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ads/AdConfig.h"
#include "ads/AdSdk.h"
#include "ads/WeightedPick.h"
#include "engine/platform/AppPause.h"
#include "engine/services/EventBroadcaster.h"
#include "engine/services/LogCapture.h"
#include "services/GameRate.h"
#include "services/Utils.h"
#include "tests/support/ServiceWorld.h"
#include "tests/support/TempDir.h"

namespace {

using game::AdSdk;

class Mediation : public ::testing::Test {
 protected:
  AdSdk& Start(std::map<std::string, std::string> settings = testsupport::AllAdsOn()) {
    // Assigning the new world alone would construct it while the old one still existed, since
    // make_unique runs before the old pointer is released. The reset keeps two worlds from
    // overlapping when a test starts more than once.
    world.reset();  // the last run ends before the next begins
    world = std::make_unique<testsupport::ServiceWorld>(std::move(settings));
    game::AdConfig::Instance()->Init();
    AdSdk* sdk = AdSdk::Instance();
    sdk->Init(nullptr);
    return *sdk;
  }
  // Matches the whole text of a call and counts from the start of the current world, so totals add
  // up within a test and begin again after another Start.
  [[nodiscard]] long Count(const std::string& call) const {
    return std::count(world->ads.calls.begin(), world->ads.calls.end(), call);
  }
  // Null until Start has run; Count and the tests dereference it without a check.
  std::unique_ptr<testsupport::ServiceWorld> world;
};

TEST(WeightedPick, TheEarliestRunningTotalAboveTheDrawWins) {
  const std::vector<int32_t> totals{1, 4};  // priorities 1 and 3
  // A draw picks the first total strictly greater than it: 0 is below 1 and gives index 0, while
  // 1, 2 and 3 are not below 1 but are below 4 and give index 1. That is one draw in four against
  // three in four, matching the priorities.
  EXPECT_EQ(game::PickByRunningTotal(totals, 0), 0);
  for (int r : {1, 2, 3}) EXPECT_EQ(game::PickByRunningTotal(totals, r), 1) << r;
  EXPECT_EQ(game::PickByRunningTotal({0, 0}, 0), -1) << "all priorities 0";
  // The strict comparison matters here: total 0 is not above draw 0, so the pick moves on to index
  // 1.
  EXPECT_EQ(game::PickByRunningTotal({0, 2}, 0), 1) << "a zero-priority adapter is never drawn";
  EXPECT_EQ(game::PickByRunningTotal({}, 0), -1);
}

TEST_F(Mediation, ALoadedBannerIsShownOneFrameLaterWithTheChoiceLogged) {
  eng::LogCapture log;
  AdSdk& sdk = Start();
  ASSERT_EQ(sdk.adapters().size(), 1u);
  world->ads.banner->Loaded();
  EXPECT_EQ(Count("banner show"), 0) << "events are acted on one frame later";
  world->Frame();
  EXPECT_EQ(Count("banner show"), 1);
  EXPECT_EQ(sdk.CurrentBanner(), sdk.adapters()[0].get());
  for (const char* line : {"AdSdk ad = admob, IsBannerLoaded = True, priority = 1", "AdSdk Refresh banner!",
                           "AdSdk Hide Current banner!"})
    EXPECT_TRUE(log.Contains(line)) << line;
  // Drops the lines of the first show, so the check below sees just what ShowBanner logs.
  log.Clear();
  sdk.ShowBanner();
  EXPECT_EQ(Count("banner show"), 2) << "the current banner is shown again";
  EXPECT_FALSE(log.Contains("AdSdk Hide Current banner!"));
}

TEST_F(Mediation, ABannerLoadedWhileTheGameHidesBannersWaitsForShowBanner) {
  AdSdk& sdk = Start();
  sdk.HideBanner();
  world->ads.banner->Loaded();
  // One frame is enough for a load event to be acted on, so after three the banner is being held
  // back, not merely still queued.
  world->Frames(3);
  EXPECT_EQ(Count("banner show"), 0);
  sdk.ShowBanner();
  EXPECT_EQ(Count("banner show"), 1);
  sdk.HideBanner();
  EXPECT_EQ(world->ads.calls.back(), "banner hide");
  EXPECT_EQ(sdk.CurrentBanner(), nullptr);
}

TEST_F(Mediation, TheBackgroundHidesTheBannerAndTheReturnShowsItAgain) {
  AdSdk& sdk = Start();
  world->ads.banner->Loaded();
  world->Frame();
  // No frame is stepped after either report: unlike a load event, a pause or return takes effect
  // within the call.
  eng::AppPause::Report(true);
  EXPECT_EQ(world->ads.calls.back(), "banner hide");
  EXPECT_EQ(sdk.CurrentBanner(), nullptr);
  EXPECT_TRUE(sdk.WantsBanner()) << "the game's wish is kept";
  eng::AppPause::Report(false);
  EXPECT_EQ(world->ads.calls.back(), "banner show");
}

TEST_F(Mediation, InterstitialsArePacedByTheIntervalAndShownOneFrameLater) {
  AdSdk& sdk = Start();
  std::vector<int> shownAt;
  for (int times = 0; times <= 6; ++times) {
    // Marked loaded again each round, so that a missing ad cannot be the reason a round shows
    // nothing.
    world->ads.interstitial->loaded = true;
    const long before = Count("interstitial show");
    sdk.ShowSmartInterstitial(times);
    EXPECT_EQ(Count("interstitial show"), before);
    world->Frame();
    if (Count("interstitial show") > before) shownAt.push_back(times);
  }
  // With these settings the multiples of 3 are due, and 0 counts as one; 1, 2, 4 and 5 pass
  // without an ad.
  EXPECT_EQ(shownAt, (std::vector<int>{0, 3, 6}));
}

TEST_F(Mediation, IntervalZeroNeverShowsAPacedInterstitial) {
  auto settings = testsupport::AllAdsOn();
  settings.erase("interstitial_opts_extra");
  AdSdk& sdk = Start(settings);
  world->ads.interstitial->loaded = true;
  // The counts 0 and 3 are included on purpose: both would show an ad under the default test
  // settings.
  for (int times = 0; times < 4; ++times) sdk.ShowSmartInterstitial(times);
  world->Frames(2);
  EXPECT_EQ(Count("interstitial show"), 0);
}

TEST_F(Mediation, AdsAfterRatingHoldBannersAndInterstitialsButNotVideos) {
  auto settings = testsupport::AllAdsOn();
  // This replaces the whole app_opts value, so ad_is_open has to be repeated next to the option
  // under test.
  settings["app_opts"] = "ad_is_open=1;ad_after_rate=1";
  AdSdk& sdk = Start(settings);
  world->ads.banner->Loaded();
  world->ads.interstitial->loaded = true;
  world->ads.video.Loaded();
  world->Frame();
  sdk.ShowInterstitial();
  world->Frame();
  EXPECT_EQ(Count("banner show"), 0);
  EXPECT_EQ(Count("interstitial show"), 0);
  sdk.ShowRewardedVideo(nullptr);
  EXPECT_EQ(Count("video show"), 1);

  game::GameRate::Instance()->Rate(2);
  // Nothing has used up the interstitial loaded earlier, and 3 is a count that is due, so the
  // rating is what lets this one through.
  sdk.ShowSmartInterstitial(3);
  world->Frame();
  EXPECT_EQ(Count("interstitial show"), 1);
}

TEST_F(Mediation, AWatchedVideoPaysTheCallerOnceOrElseTheBroadcast) {
  eng::LogCapture log;
  AdSdk& sdk = Start();
  int broadcasts = 0;
  const eng::ListenerId listener =
      eng::Events().AddListener(AdSdk::MESSAGE_REWARDED_VIDEO_COMPLETE, eng::EventBroadcaster::Listener([&] { ++broadcasts; }));
  int paid = 0;
  auto& video = world->ads.video;

  sdk.ShowRewardedVideo([&] { ++paid; });
  EXPECT_EQ(Count("video show"), 0) << "no video loaded: the callback is dropped";
  video.Loaded();
  EXPECT_TRUE(sdk.IsVideoReady());
  sdk.ShowRewardedVideo(nullptr);
  EXPECT_TRUE(log.Contains("AdSdk ad = admob, IsVideoLoaded = True, priority = 1, total = 1"));
  video.Watch(true);
  EXPECT_EQ(broadcasts, 0) << "one frame later";
  world->Frame();
  EXPECT_EQ(broadcasts, 1);
  // The callback passed before any video was loaded must not be kept and paid by this later video.
  EXPECT_EQ(paid, 0);

  video.Loaded();
  sdk.ShowRewardedVideo([&] { ++paid; });
  video.Watch(true);
  // The second frame would expose a reward paid twice. The broadcast count also stays at 1,
  // because a caller's own callback takes its place.
  world->Frames(2);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(broadcasts, 1);

  video.Loaded();
  sdk.ShowRewardedVideo([&] { ++paid; });
  video.Watch(false);
  world->Frames(2);
  EXPECT_EQ(paid, 1) << "closed early: nothing";
  EXPECT_FALSE(sdk.IsVideoReady());
  // The listener captures a local counter by reference, so it must be gone before the test
  // returns.
  eng::Events().RemoveListener(listener);
}

TEST_F(Mediation, ZeroVideoPriorityShowsNothing) {
  auto settings = testsupport::AllAdsOn();
  settings["video_opts"] = "admob_v=0";
  // Video itself stays switched on, leaving the zero priority as the reason no load is requested.
  settings["ad_opts"] = "video_on=1";
  AdSdk& sdk = Start(settings);
  EXPECT_EQ(Count("video load V"), 0);
  EXPECT_FALSE(sdk.IsVideoReady());
}

TEST_F(Mediation, WithAdsOffEveryRequestSaysSoAndNoAdapterIsMade) {
  eng::LogCapture log;
  AdSdk& sdk = Start({{"app_opts", "ad_is_open=0"}, {"ad_provider", "admob=1"}});
  EXPECT_TRUE(log.Contains("AdSdk AdIsOpen = false"));
  EXPECT_TRUE(sdk.adapters().empty());
  // Start has already logged the line once; clearing leaves one for each of the four requests
  // below.
  log.Clear();
  sdk.ShowBanner();
  sdk.ShowSmartInterstitial(0);
  sdk.ShowRewardedVideo(nullptr);
  EXPECT_FALSE(sdk.IsVideoReady());
  EXPECT_EQ(log.Count("AdSdk AdIsOpen = false"), 4u);
}

TEST_F(Mediation, ProvidersAreMadeOnePerFrameAndASecondInitOnlyReparents) {
  eng::LogCapture log;
  auto settings = testsupport::AllAdsOn();
  settings["ad_provider"] = "unity=1;admob=1";
  AdSdk& sdk = Start(settings);
  EXPECT_TRUE(log.Contains("AdSdk InitAds ad = unity"));
  EXPECT_FALSE(log.Contains("AdSdk InitAds ad = admob")) << "the next provider waits a frame";
  world->Frame();
  EXPECT_TRUE(log.Contains("AdSdk InitAds ad = admob"));
  // Both provider names were handled, yet one adapter exists: a name in the list does not
  // guarantee an adapter.
  ASSERT_EQ(sdk.adapters().size(), 1u);
  sdk.Init(nullptr);
  EXPECT_TRUE(log.Contains("AdSdk Already init ads!"));
  EXPECT_EQ(sdk.adapters().size(), 1u);
}

TEST_F(Mediation, TheForcedRedirectOpensTheStorePageOfAnAppNotInstalled) {
  testsupport::TempDir apps;
  std::filesystem::create_directories(apps.Path() / "sub");
  // An app counts as installed when a desktop entry named after its id lies in one of the
  // application folders.
  std::ofstream(apps.Path() / "org.example.Installed.desktop") << "[Desktop Entry]\n";
  game::Utils::applicationFolders = {apps.Path().string()};
  auto settings = testsupport::AllAdsOn();
  settings["app_opts"] = "ad_is_open=0;force_redirect=1;redirect_url=market%3A//details%3Fid%3Dorg.example.Other";
  Start(settings);
  EXPECT_EQ(world->links.opened,
            (std::vector<std::string>{"https://play.google.com/store/apps/details?id=org.example.Other"}));

  // Installed: no redirect, whichever way the link is written (escaped, its app id is read once unescaped).
  for (const char* installed : {"market://details?id=org.example.Installed", "market%3A//details%3Fid%3Dorg.example.Installed",
                                "https%3A%2F%2Fplay.google.com%2Fstore%2Fapps%2Fdetails%3Fid%3Dorg.example.Installed"}) {
    settings["app_opts"] = std::string("force_redirect=1;redirect_url=") + installed;
    Start(settings);
    EXPECT_TRUE(world->links.opened.empty()) << installed << ": installed, no redirect";
  }

  // Only an app's store page is a redirect: any other link, however plain, is refused with a warning.
  for (const char* other : {"file:///etc/passwd?id=x", "https://example.com/?id=org.example.Other",
                            "https%3A%2F%2Fexample.com%2Fpromo"}) {
    // A new capture each round, so the single warning expected belongs to this link's start.
    eng::LogCapture log;
    settings["app_opts"] = std::string("force_redirect=1;redirect_url=") + other;
    Start(settings);
    EXPECT_TRUE(world->links.opened.empty()) << other << ": not a store page";
    EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 1u) << other;
  }
  // The folder list outlives the test, while the temporary folder it names does not.
  game::Utils::applicationFolders.clear();
}

}  // namespace
