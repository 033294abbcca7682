#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "ads/AdConfig.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/services/RemoteSettings.h"
#include "services/AdOptionLinks.h"
#include "services/AlarmReceiver.h"
#include "services/GameRate.h"
#include "tests/support/ServiceWorld.h"
#include "tests/support/TempDir.h"

namespace {

constexpr std::time_t kNow = 1798070400;  // 2026-12-24T00:00:00Z

// The reminders and the rating prompt do not reach the ad configuration themselves: it hands them its
// options. They must read the value of the moment, also one that the remote settings bring after start.
TEST(AdOptionLinks, TheRemindersAndTheRatingPromptReadTheOptionsOfTheMoment) {
  testsupport::TempDir dir;
  eng::DesktopNotifications plugin(dir.Path(), [] { return kNow; });
  eng::InstallNotifications(&plugin);
  testsupport::ServiceWorld world;
  game::AdConfig::Instance()->Init();
  game::GameRate& rate = *game::GameRate::Instance();

  // No remote settings yet: no delays, ads off.
  EXPECT_TRUE(game::ConfiguredNotificationTimeSpan().empty());
  game::AlarmReceiver::Instance()->SetNotifications();
  EXPECT_TRUE(plugin.Read().empty());
  EXPECT_FALSE(rate.IsShowRate());
  EXPECT_EQ(rate.record().askedRateTimes, 0) << "an ask with ads off is not counted";

  eng::RemoteSettings().SetValues({{"app_opts", "ad_is_open=1;rate_interval=2"}, {"notification", "time_span=5,130"}});
  world.Seconds(0.5);
  ASSERT_TRUE(game::AdConfig::Instance()->ready());

  EXPECT_EQ(game::ConfiguredNotificationTimeSpan(), (std::vector<int32_t>{5, 130}));
  EXPECT_TRUE(game::ConfiguredAdIsOpen());
  EXPECT_EQ(game::ConfiguredRateInterval(), 2);
  game::AlarmReceiver::Instance()->SetNotifications();
  const auto entries = plugin.Read();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].due, "2026-12-24T05:00:00Z");
  EXPECT_EQ(entries[1].text, game::AlarmReceiver::kNewModeText);
  EXPECT_FALSE(rate.IsShowRate());
  EXPECT_TRUE(rate.IsShowRate()) << "the second ask is the one the remote pace of 2 shows";
  EXPECT_EQ(rate.record().askedRateTimes, 2);
  eng::InstallNotifications(nullptr);
}

}  // namespace
