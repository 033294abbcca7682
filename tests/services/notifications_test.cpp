/*
 * Follows reminder delays from the remote settings through AdConfig and AlarmReceiver to the place
 * where they end up: the desktop plugin's file, or the Java plugin when a bridge is present. The
 * fixture keeps one directory and one plugin for a whole test while the service world can be
 * rebuilt, so several app starts can act on the same file. The later tests damage that file, or
 * leave remains beside it, before the plugin reads it again. The clock is fixed, so due times are
 * compared as literal texts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "ads/AdConfig.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/services/LogCapture.h"
#include "services/AlarmReceiver.h"
#include "tests/support/ServiceWorld.h"
#include "tests/support/TempDir.h"

namespace {

constexpr std::time_t kNow = 1798070400;  // 2026-12-24T00:00:00Z

// The member order matters: plugin is built from dir.Path(), so dir must be declared before it.
// The destructor body uninstalls the plugin before the members are destroyed, so no pointer to a
// dead plugin stays installed.
class Reminders : public ::testing::Test {
 protected:
  Reminders() : plugin(dir.Path(), [] { return kNow; }) { eng::InstallNotifications(&plugin); }
  ~Reminders() override { eng::InstallNotifications(nullptr); }

  // Acts as one start of the app with the given remote settings. The old world is reset first
  // because make_unique would otherwise build the new one while the old still exists. The plugin
  // and its file are left alone, so a second call sees what the first scheduled.
  void Schedule(std::map<std::string, std::string> settings) {
    world.reset();
    world = std::make_unique<testsupport::ServiceWorld>(std::move(settings));
    game::AdConfig::Instance()->Init();
    game::AlarmReceiver::Instance()->SetNotifications();
  }
  // Accepts whichever of the drawn texts was picked, so the tests do not depend on the choice. The
  // comparison is by content, since text is a std::string.
  [[nodiscard]] static bool IsDrawnText(const std::string& text) {
    for (const char* t : game::AlarmReceiver::kDrawnTexts)
      if (text == t) return true;
    return false;
  }

  testsupport::TempDir dir;
  eng::DesktopNotifications plugin;
  std::unique_ptr<testsupport::ServiceWorld> world;
};

TEST_F(Reminders, TheDefaultDelaysScheduleThreeWithTheNewModeTextLast) {
  eng::LogCapture log;
  // No "notification" setting is given, so the built-in delays apply: 24, 72 and 120 hours, logged
  // as 86400, 259200 and 432000 seconds.
  Schedule({{"app_opts", "ad_is_open=0"}});
  const auto entries = plugin.Read();
  ASSERT_EQ(entries.size(), 3u);
  const std::vector<std::string> due{"2026-12-25T00:00:00Z", "2026-12-27T00:00:00Z", "2026-12-29T00:00:00Z"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(entries[i].index, i);
    EXPECT_EQ(entries[i].title, "Brick Volley");
    EXPECT_EQ(entries[i].due, due[i]);
  }
  EXPECT_TRUE(IsDrawnText(entries[0].text));
  EXPECT_TRUE(IsDrawnText(entries[1].text));
  EXPECT_EQ(entries[2].text, "There are new game mode unlocked, come to play it!");
  EXPECT_TRUE(log.Contains("SetNotifications timespan count: 3"));
  EXPECT_TRUE(log.Contains("NotificationMessage i: 0, Application.productName: Brick Volleytimespan: 86400"));
  EXPECT_TRUE(log.Contains("NotificationMessage i: 1, Application.productName: Brick Volleytimespan: 259200"));
  // The reminder with the new mode text must not get this log line, although it is scheduled like
  // the others.
  EXPECT_FALSE(log.Contains("NotificationMessage i: 2, Application.productName: Brick Volleytimespan: 432000"));
}

TEST_F(Reminders, From120HoursOnTheNewModeTextIsUsed) {
  // The two delays sit on either side of the limit: 119 hours still takes a drawn text, while 120
  // hours, exactly five days, takes the new mode text.
  Schedule({{"notification", "time_span=119,120"}});
  const auto entries = plugin.Read();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(IsDrawnText(entries[0].text));
  EXPECT_EQ(entries[1].text, game::AlarmReceiver::kNewModeText);
  EXPECT_EQ(entries[1].due, "2026-12-29T00:00:00Z");
}

TEST_F(Reminders, ADelayListNotYetReadSchedulesNothing) {
  eng::LogCapture log;
  world = std::make_unique<testsupport::ServiceWorld>();
  // AdConfig::Init has not been called in this world, so there are no delays to go through. The
  // file must not even be created, which an empty list written to disk would break.
  game::AlarmReceiver::Instance()->SetNotifications();
  EXPECT_TRUE(plugin.Read().empty());
  EXPECT_TRUE(log.Contains("SetNotifications timespan count: 0"));
  EXPECT_FALSE(std::filesystem::exists(plugin.FilePath()));
}

// Each start's schedule replaces the one before: a reminder of an earlier run that this run's delays no
// longer name is cancelled, while a run whose delays are not read yet leaves the earlier ones standing.
TEST_F(Reminders, AScheduleReplacesTheEarlierOne) {
  struct Case {
    const char* name;
    const char* before;
    const char* after;  // nullptr: the delays of this run are not read yet
    std::vector<std::string> due;
  };
  // In the first case index 0 moves to 48 hours and indexes 1 and 2 must disappear, so a single
  // due time is left. In the last case the second run has no delays yet, and both earlier entries
  // must survive it.
  const std::vector<Case> cases{
      {"fewer delays", "time_span=24,72,120", "time_span=48", {"2026-12-26T00:00:00Z"}},
      {"more delays", "time_span=24", "time_span=24,48", {"2026-12-25T00:00:00Z", "2026-12-26T00:00:00Z"}},
      {"delays not read yet", "time_span=24,48", nullptr, {"2026-12-25T00:00:00Z", "2026-12-26T00:00:00Z"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one plugin and one file, so the file is removed to make each case depend
    // only on its own two runs.
    std::filesystem::remove(plugin.FilePath());
    Schedule({{"notification", c.before}});
    if (c.after != nullptr) {
      Schedule({{"notification", c.after}});
    } else {
      // Schedule would call AdConfig::Init and so read the delays; the world is rebuilt by hand to
      // leave that step out.
      world.reset();
      world = std::make_unique<testsupport::ServiceWorld>();
      game::AlarmReceiver::Instance()->SetNotifications();
    }
    std::vector<std::string> due;
    for (const auto& e : plugin.Read()) {
      // due.size() before the push is the position in the list, so this demands indexes 0, 1, 2
      // and so on without a gap.
      EXPECT_EQ(e.index, static_cast<int32_t>(due.size()));
      due.push_back(e.due);
    }
    EXPECT_EQ(due, c.due);
  }
}

TEST_F(Reminders, TheFileReplacesAnIndexScheduledAgainAndLosesACleanedOne) {
  Schedule({{"notification", "time_span=24,72,120"}});
  Schedule({{"notification", "time_span=48,72,120"}});
  auto entries = plugin.Read();
  ASSERT_EQ(entries.size(), 3u) << "the next start schedules index 0 again";
  EXPECT_EQ(entries[0].due, "2026-12-26T00:00:00Z");
  // Cancelling the middle reminder removes that entry alone; the others keep their indexes 0 and 2
  // and are not renumbered.
  game::AlarmReceiver::Instance()->CleanNotification(1);
  entries = plugin.Read();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].index, 0);
  EXPECT_EQ(entries[1].index, 2);
  EXPECT_FALSE(std::filesystem::exists(plugin.FilePath().string() + ".tmp"));
}

TEST_F(Reminders, ADamagedFileIsLoggedAndStartedAfresh) {
  // The unnamed stream is destroyed at the end of this statement, so the text is on disk before
  // the plugin opens the file.
  std::ofstream(plugin.FilePath()) << "{ not a list";
  eng::LogCapture log;
  // Drops anything logged so far, so the one error counted below belongs to startAlarm. That call
  // meets the unreadable list, logs it once and leaves a file holding only index 4.
  log.Clear();
  plugin.startAlarm(4, "t", "Brick Volley", "t", 3600);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  const auto entries = plugin.Read();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].index, 4);
}

// A phone keeps a few dozen reminders of an app; a delay list of thousands (each one a rewrite of the
// file) held the start for seconds. Past the largest count the delays are skipped with one warning.
TEST_F(Reminders, ADelayListLongerThanAPhoneKeepsIsCutToTheLargestCount) {
  // Builds the delays 1 to 500 in order, so delay n has index n - 1. The last one kept is 64
  // hours, that is 2 days and 16 hours after the fixed clock.
  std::string span = "time_span=1";
  for (int i = 2; i <= 500; ++i) span += "," + std::to_string(i);
  eng::Log::SetStderrEnabled(false);
  eng::LogCapture log;
  Schedule({{"notification", span}});
  const auto entries = plugin.Read();
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(game::AdConfig::kMaxNotifications));
  EXPECT_EQ(entries.back().index, game::AdConfig::kMaxNotifications - 1);
  EXPECT_EQ(entries.back().due, "2026-12-26T16:00:00Z") << "the 64th delay, 64 hours";
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "AdConfig notification time_span has more than 64 delays; the rest are skipped"));
}

// A run killed while it replaced the file leaves its temporary file behind; the next start removes it.
TEST_F(Reminders, TheTemporaryFilesOfAKilledRunAreRemovedAtTheNextStart) {
  plugin.startAlarm(3, "t", "Brick Volley", "kept", 3600);
  const std::filesystem::path left = plugin.FilePath().string() + ".tmp-Ab12Cd";
  const std::filesystem::path other = dir.Path() / "prefs.json.tmp-Ab12Cd";
  std::ofstream(left) << "[{\"index\": ";
  std::ofstream(other) << "{";
  eng::Log::SetStderrEnabled(false);
  eng::LogCapture log;
  // Building a second plugin on the same directory plays the next start, because the clean-up
  // happens in the constructor. The fixture's own plugin was built before the remains were
  // written, so it cannot have removed them.
  const eng::DesktopNotifications next(dir.Path(), [] { return kNow; });
  EXPECT_FALSE(std::filesystem::exists(left));
  EXPECT_TRUE(std::filesystem::exists(other)) << "another file's are its owner's to remove";
  EXPECT_TRUE(log.Contains("Notifications: removed " + left.string() + " left by an unfinished save"));
  ASSERT_EQ(next.Read().size(), 1u);
  EXPECT_EQ(next.Read()[0].text, "kept");
}

// One damaged entry among sound ones: the file is the player's list of reminders, read back at every start.
struct DamagedEntry {
  const char* name;
  const char* entry;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const DamagedEntry& c, std::ostream* out) { *out << c.name; }

class DamagedReminderEntry : public Reminders, public ::testing::WithParamInterface<DamagedEntry> {};

TEST_P(DamagedReminderEntry, IsDroppedWithALogLineAndTheOthersAreKept) {
  // The sound entry comes first and the damaged one after it, so a reader that gives up on the
  // whole list would lose index 7 and fail.
  std::ofstream(plugin.FilePath()) << R"([{"index": 7, "title": "Brick Volley", "text": "kept", "due": "2027-01-01T00:00:00Z"}, )"
                                   << GetParam().entry << "]";
  eng::Log::SetStderrEnabled(false);
  eng::LogCapture log;
  std::vector<eng::DesktopNotifications::Entry> entries;
  ASSERT_NO_THROW(entries = plugin.Read());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].index, 7);
  EXPECT_EQ(entries[0].text, "kept");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Notifications: dropped a damaged entry of " + plugin.FilePath().string()));

  // Scheduling must cope with the same file and keep index 7. The new entry is read back first
  // although it was added last, as entries come in index order.
  ASSERT_NO_THROW(plugin.startAlarm(0, "t", "Brick Volley", "new", 3600));
  entries = plugin.Read();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].index, 0);
  EXPECT_EQ(entries[1].index, 7);
}

// The two index limits guard against narrowing: 4294967296 is 2 to the power 32 and would turn
// into index 0 if cut to 32 bits. The names use underscores because GoogleTest allows only
// letters, digits and underscores in them.
INSTANTIATE_TEST_SUITE_P(
    Entries, DamagedReminderEntry,
    testing::Values(DamagedEntry{"title_a_number", R"({"index": 1, "title": 5, "text": "x", "due": "x"})"},
                    DamagedEntry{"text_a_list", R"({"index": 1, "title": "t", "text": ["x"], "due": "x"})"},
                    DamagedEntry{"due_null", R"({"index": 1, "title": "t", "text": "x", "due": null})"},
                    DamagedEntry{"index_past_the_largest", R"({"index": 4294967296, "title": "t", "text": "x"})"},
                    DamagedEntry{"index_below_the_smallest", R"({"index": -9999999999, "title": "t", "text": "x"})"},
                    DamagedEntry{"index_a_fraction", R"({"index": 1.5, "title": "t", "text": "x"})"},
                    DamagedEntry{"not_an_object", R"([1, 2])"}),
    [](const testing::TestParamInfo<DamagedEntry>& info) { return std::string(info.param.name); });

TEST_F(Reminders, OnThePhoneTheJavaPluginIsCalledWithWholeSeconds) {
  testsupport::RecordingJavaBridge bridge;
  // The bridge must exist before this call. The 200 hours reach Java as 200 * 3600 = 720000
  // seconds, and being past 120 hours they carry the new mode text.
  Schedule({{"notification", "time_span=200"}});
  const std::vector<std::string> expected{
      "new com.tarvel.notification.AlarmReceiver",
      "com.tarvel.notification.AlarmReceiver.startAlarm(0, \"There are new game mode unlocked, come to play it!\", "
      "\"Brick Volley\", \"There are new game mode unlocked, come to play it!\", 720000)"};
  // Guards the begin() + 2 iterators below, which would be invalid on a shorter list.
  ASSERT_GE(bridge.calls.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(bridge.calls.begin(), bridge.calls.begin() + 2), expected);
  // Then every later index an earlier run may have scheduled is cancelled.
  std::vector<std::string> cancelled;
  // Starts at 1 because index 0 has just been scheduled. Each cancel creates its own receiver
  // object, hence two calls per index.
  for (int index = 1; index < game::AdConfig::kMaxNotifications; ++index) {
    cancelled.push_back("new com.tarvel.notification.AlarmReceiver");
    cancelled.push_back("com.tarvel.notification.AlarmReceiver.cleanAlarm(" + std::to_string(index) + ")");
  }
  EXPECT_EQ(std::vector<std::string>(bridge.calls.begin() + 2, bridge.calls.end()), cancelled);
  // The desktop plugin is still installed, yet its file stays empty: with a Java side present the
  // reminders go there instead.
  EXPECT_TRUE(plugin.Read().empty());
}

}  // namespace
