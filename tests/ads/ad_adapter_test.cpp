/*
 * Drives one AdAdmob adapter through the ad calls of a ServiceWorld and checks its requests, its
 * events and the timing of its retries. Start() builds a new world, reads the settings into
 * AdConfig and initialises the adapter, whose callback collects events. A test then plays the
 * network's part with Loaded(), Failed(), Watch() or Closed() and compares the strings in
 * ads.calls. Stepping frames moves the scheduler's clock, on which the delays are measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdAdmob.h"
#include "ads/AdConfig.h"
#include "engine/services/LogCapture.h"
#include "tests/support/ServiceWorld.h"

namespace {

using Event = game::AdBase::AdEvent;

class AdmobAdapter : public ::testing::Test {
 protected:
  // May be called again within one test: the adapter is dropped before its world, and events is
  // emptied so that the new run is judged alone. AdConfig is initialised before the adapter, which
  // takes its ids and priorities from those settings.
  void Start(std::map<std::string, std::string> settings = testsupport::AllAdsOn(), bool gdpr = true) {
    ad.reset();
    world.reset();  // the last run ends before the next begins
    events.clear();
    world = std::make_unique<testsupport::ServiceWorld>(std::move(settings));
    game::AdConfig::Instance()->Init();
    ad = std::make_unique<game::AdAdmob>();
    // ad is assigned before Init() runs, so even an event raised during Init() finds ad.get()
    // equal to its sender.
    ad->Init(nullptr, gdpr, [this](game::AdBase* from, Event e) {
      EXPECT_EQ(from, ad.get());
      events.push_back(e);
    });
  }
  [[nodiscard]] std::vector<std::string>& calls() { return world->ads.calls; }
  [[nodiscard]] long Count(const std::string& call) const {
    return std::count(world->ads.calls.begin(), world->ads.calls.end(), call);
  }
  /// Seconds of the scheduler's clock until `call` is made once more.
  double SecondsUntilAnother(const std::string& call, double limit = 200) {
    // Calls made earlier are left out by comparing with this count. The clock moves a whole frame
    // at a time, so a result can overshoot slightly; if the call never comes, about `limit`
    // seconds come back and the caller's comparison fails instead of looping for ever.
    const long before = Count(call);
    const double start = eng::Scheduler().Now();
    while (Count(call) == before && eng::Scheduler().Now() - start < limit) world->Frame();
    return eng::Scheduler().Now() - start;
  }

  std::unique_ptr<testsupport::ServiceWorld> world;
  std::unique_ptr<game::AdAdmob> ad;
  std::vector<Event> events;
};

TEST_F(AdmobAdapter, RequestsEveryKindThatIsOnWithAPositivePriorityInOrder) {
  eng::LogCapture log;
  Start();
  const std::vector<std::string> expected{"banner create B bottom", "banner load", "interstitial create I",
                                          "interstitial load", "video load V"};
  EXPECT_EQ(calls(), expected);
  EXPECT_TRUE(log.Contains("AdSdk GetPriority admob priorityBanner = 1, priorityInterstitial = 1, priorityVideo = 1"));
  EXPECT_TRUE(log.Contains(
      "AdSdk Init admob, appKey: k, idInterstitail: I, priorityInterstitial = 1, idVideo: V, priorityVideo = 1"));
}

TEST_F(AdmobAdapter, WithoutConsentEveryRequestAsksForNonPersonalisedAds) {
  Start(testsupport::AllAdsOn(), false);
  const std::vector<std::string> expected{"banner create B bottom", "banner load npa=1", "interstitial create I",
                                          "interstitial load npa=1", "video load V npa=1"};
  EXPECT_EQ(calls(), expected);
}

// Priority 0 requests nothing, a kind whose id is absent from admob_ids requests nothing, and
// 999999 is brought down to kMaxPriority.
TEST_F(AdmobAdapter, ZeroPrioritiesMissingIdsAndHugePrioritiesAreHandled) {
  auto settings = testsupport::AllAdsOn();
  settings["banner_opts"] = "admob_b=0";
  settings["video_opts"] = "admob_v=999999";
  settings["admob_ids"] = "admob_b=B;admob_v=V";
  eng::LogCapture log;
  Start(settings);
  EXPECT_EQ(calls(), (std::vector<std::string>{"video load V"})) << "no banner at priority 0, no interstitial id";
  EXPECT_EQ(ad->priorityVideo, game::AdBase::kMaxPriority);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 1u);

  settings.erase("admob_ids");
  Start(settings);
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(log.Contains("AdSdk admob, get ad ids failed."));
}

TEST_F(AdmobAdapter, ALoadedBannerIsHiddenAtOnceAndReportsItself) {
  Start();
  world->ads.banner->Loaded();
  EXPECT_EQ(calls().back(), "banner hide");
  EXPECT_TRUE(ad->IsBannerLoaded());
  EXPECT_EQ(events, (std::vector<Event>{Event::banner_loaded}));
  ad->ShowBanner();
  EXPECT_EQ(calls().back(), "banner show");
  world->ads.banner->Failed();
  EXPECT_FALSE(ad->IsBannerLoaded());
  EXPECT_EQ(events.back(), Event::banner_failed);
}

TEST_F(AdmobAdapter, FailedLoadsRetryAfterDoublingDelaysUpToAMinuteAndASuccessStartsAgainAtFive) {
  Start();
  auto* interstitial = world->ads.interstitial;
  std::vector<double> delays;
  // The wait doubles with each failure in a row: 5, 10, 20, 40, then 80 is cut to 60 and stays
  // there.
  for (int i = 0; i < 6; ++i) {
    interstitial->Failed();
    delays.push_back(SecondsUntilAnother("interstitial load"));
  }
  // One success puts the wait back, so the failure after it is measured at 5 rather than 60.
  interstitial->Loaded();
  interstitial->Failed();
  delays.push_back(SecondsUntilAnother("interstitial load"));
  const std::vector<double> expected{5, 10, 20, 40, 60, 60, 5};
  ASSERT_EQ(delays.size(), expected.size());
  for (std::size_t i = 0; i < delays.size(); ++i) EXPECT_NEAR(delays[i], expected[i], 0.02) << i;
  EXPECT_EQ(Count("interstitial create I"), 1) << "the same interstitial is loaded again";
}

TEST_F(AdmobAdapter, RetryDelaysRunOnGameTimeSoTheyFollowTheTimeScale) {
  Start();
  // At scale 2 the first delay of 5 game seconds passes in 2.5 real seconds, hence the measure on
  // realTime.
  world->scene->time().timeScale = 2;
  world->ads.video.Failed();
  const double start = world->scene->time().realTime;
  SecondsUntilAnother("video load V");
  EXPECT_NEAR(world->scene->time().realTime - start, 2.5, 0.02);
}

TEST_F(AdmobAdapter, ARewardedVideoPaysOnlyWhenWatchedToTheRewardAndLoadsAgain) {
  Start();
  auto& video = world->ads.video;
  video.Loaded();
  EXPECT_TRUE(ad->IsVideoLoaded());
  ad->ShowRewardedVideo();
  EXPECT_EQ(calls().back(), "video show");
  video.Watch(false);
  EXPECT_EQ(events, (std::vector<Event>{Event::rewardvideo_loaded})) << "closed early: no event at all";
  // One load came from Start() and one from the early close: the next video is requested whether
  // or not a reward was earned.
  EXPECT_EQ(Count("video load V"), 2);

  video.Loaded();
  ad->ShowRewardedVideo();
  video.Watch(true);
  EXPECT_EQ(std::count(events.begin(), events.end(), Event::rewardvideo_finished), 1);
  EXPECT_EQ(Count("video load V"), 3);
}

TEST_F(AdmobAdapter, InterstitialEventsAndItsReloadAfterClosing) {
  Start();
  auto* interstitial = world->ads.interstitial;
  EXPECT_FALSE(ad->IsInterstitialLoaded());
  interstitial->Loaded();
  ASSERT_TRUE(ad->IsInterstitialLoaded());
  ad->ShowInterstitial();
  interstitial->Opening();
  interstitial->Closed();
  EXPECT_EQ(events, (std::vector<Event>{Event::interstitial_loaded, Event::interstitial_opened,
                                        Event::interstitial_closed}));
  EXPECT_EQ(Count("interstitial load"), 2);
}

TEST_F(AdmobAdapter, AGoneAdapterCancelsItsRetries) {
  Start();
  world->ads.video.Failed();
  // Other work may be waiting in the scheduler too, so the test compares counts before and after
  // instead of expecting zero.
  const auto pending = eng::Scheduler().PendingCount();
  ASSERT_GE(pending, 1u);
  world->ads.video.ClearHandlers();
  ad.reset();
  EXPECT_EQ(eng::Scheduler().PendingCount(), pending - 1);
  // Ten seconds go past the first retry delay of 5, so a retry left behind would run here on the
  // destroyed adapter.
  world->Seconds(10);
}

}  // namespace
