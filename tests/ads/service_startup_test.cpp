/*
 * Checks when and in what order the services start, by reading the log lines they write together
 * with the scheduler's clock at each line. Both tests create the log before the harness so that
 * the earliest lines are caught. One has the ad settings ready before the app exists; the other
 * supplies them after 12 frames and follows the later retry.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ads/AdConfig.h"
#include "ads/AdLogicManager.h"
#include "engine/services/Log.h"
#include "engine/services/TimedScheduler.h"
#include "tests/support/AppHarness.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/ServiceWorld.h"

namespace {

using testsupport::AppHarness;

/// The service lines of the log with the scheduler's clock when each was written.
class ClockedLog {
 public:
  struct Line {
    std::string text;
    double clock;
  };
  ClockedLog()
      : token_(eng::Log::AddSink([this](eng::LogLevel, std::string_view text) {
          lines.push_back({std::string(text), eng::Scheduler().Now()});
        })) {}
  ~ClockedLog() { eng::Log::RemoveSink(token_); }
  // Matches the whole line, not a part of it, and gives the first occurrence; -1 when it was not
  // logged.
  [[nodiscard]] int IndexOf(const std::string& text) const {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].text == text) return static_cast<int>(i);
    return -1;
  }
  [[nodiscard]] int Count(const std::string& text) const {
    int n = 0;
    for (const Line& l : lines) n += l.text == text;
    return n;
  }
  // Declared before the token, so the vector is already built when the token's initialiser
  // registers the sink that appends to it.
  std::vector<Line> lines;

 private:
  eng::Log::SinkToken token_;
};

TEST(ServiceStartUp, WithSettingsAtHandTheServicesStartInOrderAtATenthOfASecond) {
  testsupport::RecordingAdsPlugin plugin;
  testsupport::ScopedRemoteSettings settings(testsupport::AllAdsOn());
  ClockedLog log;
  AppHarness app;
  app.Frames(12);
  const std::vector<std::string> order{"Init AdConfig", "AdConfig OnInit Start.", "notification count: 3",
                                       "Init Ads", "AdSdk AdIsOpen = true", "AdSdk InitAds ad = admob",
                                       "Init UmengAnalytics", "Init Notification",
                                       "SetNotifications timespan count: 3"};
  // Starting at -1 makes a missing line fail as well, since IndexOf returns -1 for it. The lookups
  // after the loop can therefore index the log without a check.
  int last = -1;
  for (const std::string& line : order) {
    const int at = log.IndexOf(line);
    ASSERT_GT(at, last) << line;
    last = at;
  }
  const double configAt = log.lines[static_cast<std::size_t>(log.IndexOf("Init AdConfig"))].clock;
  const double adsAt = log.lines[static_cast<std::size_t>(log.IndexOf("Init Ads"))].clock;
  EXPECT_LT(configAt, 0.1);
  EXPECT_GE(adsAt, 0.1);
  EXPECT_LT(adsAt, 0.1 + AppHarness::kFrameSeconds) << "the first update at 0.1";
  EXPECT_FALSE(plugin.calls.empty()) << "ads start without a visible wait";
  // A second Init must not start the services again. Ten frames are about 0.17 s, longer than the
  // tenth of a second the ads waited, so a repeated start would show in the counts.
  game::AdLogicManager::Instance()->Init(app.control().canvas->transform());
  app.Frames(10);
  EXPECT_EQ(log.Count("Init AdConfig"), 1);
  EXPECT_EQ(log.Count("Init Ads"), 1);
}

TEST(ServiceStartUp, SettingsThatComeLateLeaveTheRemindersOutButStartTheAds) {
  testsupport::RecordingAdsPlugin plugin;
  ClockedLog log;
  AppHarness app;
  app.Frames(12);
  EXPECT_GE(log.IndexOf("SetNotifications timespan count: 0"), 0);
  EXPECT_LT(log.IndexOf("AdSdk AdIsOpen = true"), 0);
  testsupport::ScopedRemoteSettings settings(testsupport::AllAdsOn());
  app.Frames(17);  // to 0.48 s on the scheduler's clock
  EXPECT_FALSE(game::AdConfig::Instance()->ready()) << "the settings are first looked for again at 0.5";
  // 12 + 17 + 12 = 41 frames, about 0.68 s, which is past the retry at 0.5.
  app.Frames(12);
  EXPECT_TRUE(game::AdConfig::Instance()->ready());
  EXPECT_GE(log.IndexOf("AdSdk AdIsOpen = true"), 0);
  // The front entry is the first call the plugin received, so no other ad call came before the
  // banner's creation.
  EXPECT_EQ(plugin.calls.front(), "banner create B bottom");
  EXPECT_EQ(log.Count("SetNotifications timespan count: 3"), 0) << "the reminders are set once per run";
}

}  // namespace
