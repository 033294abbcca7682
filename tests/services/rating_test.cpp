/*
 * Checks when the rating prompt is shown, what a given star count does, and how the record of asks
 * survives in the save under "GameRateClass". Most tests set the remote options, initialise
 * AdConfig and then ask GameRate directly, comparing its answers with the record on disk. The last
 * one goes through the real rating tip in a running app.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdConfig.h"
#include "engine/services/LogCapture.h"
#include "engine/ui/Controls.h"
#include "services/GameRate.h"
#include "tests/support/AppHarness.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/ServiceWorld.h"
#include "ui/UITipRate.h"

namespace {

class Rating : public ::testing::Test {
 protected:
  // The options are read by Init before the caller can ask anything. The old world is released
  // before its successor is built, so a test may start twice with different options.
  game::GameRate& Start(const std::string& appOpts) {
    world.reset();
    world = std::make_unique<testsupport::ServiceWorld>(std::map<std::string, std::string>{{"app_opts", appOpts}});
    game::AdConfig::Instance()->Init();
    return *game::GameRate::Instance();
  }
  std::unique_ptr<testsupport::ServiceWorld> world;
};

TEST_F(Rating, ThePromptComesOnEveryThirdAskAndEachAskIsSavedAtOnce) {
  eng::LogCapture log;
  game::GameRate& rate = Start("ad_is_open=1;rate_interval=3");
  EXPECT_FALSE(world->save.store().HasKey("GameRateClass")) << "a new record is first written by a change";
  std::vector<bool> answers;
  // With an interval of 3 the asks numbered 3 and 6 show the prompt. The disk is compared inside
  // the loop, so a save put off until later would fail at the first ask.
  for (int ask = 1; ask <= 6; ++ask) {
    answers.push_back(rate.IsShowRate());
    EXPECT_EQ(world->save.OnDisk("GameRateClass"),
              "{\"askedRateTimes\":" + std::to_string(ask) + ",\"isRated\":false}");
  }
  EXPECT_EQ(answers, (std::vector<bool>{false, false, true, false, false, true}));
  EXPECT_TRUE(log.Contains("RateController IsShowRate show = True, saveData.askedRateTime = 3, rate_interval: 3"));
}

TEST_F(Rating, IntervalZeroCountsButNeverShows) {
  // The options leave rate_interval out. Asks are still counted, but no count may ever bring up
  // the prompt.
  game::GameRate& rate = Start("ad_is_open=1");
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(rate.IsShowRate());
  EXPECT_EQ(rate.record().askedRateTimes, 4);
}

TEST_F(Rating, WithAdsOffOrOnceRatedNothingIsCounted) {
  eng::LogCapture log;
  // An interval of 1 would show the prompt on the first ask, so the refusal can come only from the
  // ads being off.
  game::GameRate& off = Start("ad_is_open=0;rate_interval=1");
  EXPECT_FALSE(off.IsShowRate());
  EXPECT_EQ(off.record().askedRateTimes, 0);
  EXPECT_TRUE(log.Contains("RateController not allow to rate or already rated!"));

  game::GameRate& on = Start("ad_is_open=1;rate_interval=1");
  // Two stars mark the game as rated without opening a link. With ads on and an interval of 1, the
  // refusal below is then due to the rating alone.
  on.Rate(2);
  EXPECT_TRUE(world->links.opened.empty()) << "two stars: no store page";
  EXPECT_TRUE(on.rated());
  EXPECT_FALSE(on.IsShowRate());
  EXPECT_EQ(on.record().askedRateTimes, 0);
  EXPECT_EQ(world->save.OnDisk("GameRateClass"), "{\"askedRateTimes\":0,\"isRated\":true}");
}

TEST_F(Rating, FourStarsOpenTheStorePage) {
  eng::LogCapture log;
  game::GameRate& rate = Start("ad_is_open=1");
  rate.Rate(4);
  EXPECT_EQ(world->links.opened,
            (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.brickvolleystudio.brickvolley"}));
  EXPECT_TRUE(log.Contains("RateController Rate star = 4"));
  EXPECT_TRUE(rate.rated());
}

// A damaged member falls back to its default alone: a rated game stays rated.
// A saved count at its largest once overflowed on the next ask: it stays at the largest instead.
TEST_F(Rating, TheAskCountStopsAtItsLargest) {
  world = std::make_unique<testsupport::ServiceWorld>(
      std::map<std::string, std::string>{{"app_opts", "ad_is_open=1;rate_interval=3"}});
  // The record must be in the save before GameRate is first used, so this test cannot go through
  // Start, which already calls Instance().
  world->save.Put("GameRateClass", "{\"askedRateTimes\":2147483647,\"isRated\":false}");
  game::AdConfig::Instance()->Init();
  game::GameRate& rate = *game::GameRate::Instance();
  // One more than 2147483647 does not fit in an int32_t, so already the first ask would overflow;
  // the second shows that the count stays put.
  rate.IsShowRate();
  rate.IsShowRate();
  EXPECT_EQ(rate.record().askedRateTimes, 2147483647);
  EXPECT_EQ(world->save.OnDisk("GameRateClass"), "{\"askedRateTimes\":2147483647,\"isRated\":false}");
}

TEST_F(Rating, ADamagedMemberKeepsTheRestOfTheRecord) {
  struct Case {
    const char* stored;
    bool rated;
    int32_t asked;
    size_t errors;
  };
  // Each member is judged alone: the third record loses its isRated but keeps the count of 4. A
  // list in place of an object gives both defaults with a single error.
  const Case cases[] = {
      {"{\"askedRateTimes\":\"x\"}", false, 0, 1},
      {"{\"askedRateTimes\":\"x\",\"isRated\":true}", true, 0, 1},
      {"{\"askedRateTimes\":4,\"isRated\":1e20}", false, 4, 1},
      {"[1,2]", false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    world.reset();
    world = std::make_unique<testsupport::ServiceWorld>();
    world->save.Put("GameRateClass", c.stored);
    // Created after the save is filled and before GameRate is first used, so it catches the errors
    // of loading the record. Instance() is called twice but one error is expected, so the record
    // is not loaded again.
    eng::LogCapture log;
    EXPECT_EQ(game::GameRate::Instance()->rated(), c.rated);
    EXPECT_EQ(game::GameRate::Instance()->record().askedRateTimes, c.asked);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), c.errors);
  }
}

// The rating tip's stars are bound to the rating: five stars rate the game and open its store page.
TEST(RatingTip, TheFifthStarRatesTheGameAndOpensTheStorePage) {
  testsupport::AppHarness app;
  ASSERT_TRUE(app.StartToHome());
  app.control().ShowRate();
  auto* tip = static_cast<game::UITipRate*>(app.control().uiRate.Get());
  app.Frames(2);
  // Index 4 is the fifth star. Switching it on is enough to rate, open the page and start closing
  // the tip; no further button is pressed.
  tip->mStars[4]->SetIsOn(true);
  EXPECT_TRUE(game::GameRate::Instance()->rated());
  EXPECT_EQ(app.openedLinks(), (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.brickvolleystudio.brickvolley"}));
  EXPECT_TRUE(tip->IsClosing());
}

}  // namespace
