/*
 * Checks two small records, the sound and music switches and the counters of starts and wins, over
 * a first start, a restart, damage and the top of the range. Each object reads its record when a
 * scene first asks for it and writes defaults if there is none or it does not parse. Later changes
 * are written by the setters and counting calls. A damaged member falls back alone, and a damaged
 * record leaves the other records as they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/services/LogCapture.h"
#include "save/DataSetting.h"
#include "save/DataStatistics.h"
#include "tests/support/SaveSandbox.h"

namespace {

using game::DataSetting;
using game::DataStatistics;

// Holds no scene, unlike the DataUser fixture: each test opens its own once the stored text is in
// place, and the restart test needs two in a row.
struct SettingsStatisticsTest : ::testing::Test {
  bool Logged(const std::string& prefix) const {
    for (const auto& line : log.Lines())
      if (line.text.rfind(prefix, 0) == 0) return true;
    return false;
  }
  testsupport::SaveSandbox sandbox;
  eng::LogCapture log;
};

TEST_F(SettingsStatisticsTest, FirstStartWritesBothRecordsAtOnce) {
  eng::Scene scene;
  EXPECT_TRUE(DataSetting::Instance()->GetGameSound());
  EXPECT_TRUE(DataSetting::Instance()->GetGameMusic());
  EXPECT_EQ(sandbox.OnDisk("DataSettingSave"), R"({"sound":true,"music":true})");
  DataStatistics& stats = *DataStatistics::Instance();
  // No counter has been touched yet; asking for the instance is enough to write the record.
  EXPECT_EQ(sandbox.OnDisk("DataStatistics"), R"({"isRated":false,"playtimes":0,"wintimes":0,"apptimes":0})");
  EXPECT_TRUE(stats.IsFirstPlay());
  stats.OpenApp();
  stats.StartGame();
  EXPECT_EQ(stats.appTimes(), 1);
  EXPECT_EQ(stats.playTimes(), 1);
  EXPECT_FALSE(stats.IsFirstPlay());
  stats.WinGame();
  // Asked after the win is counted, so it holds at 1 win, whereas IsFirstPlay holds at 0 starts
  // and no longer at 1.
  EXPECT_TRUE(stats.IsFirstWin());
  stats.SetRated();
  EXPECT_EQ(sandbox.OnDisk("DataStatistics"), R"({"isRated":true,"playtimes":1,"wintimes":1,"apptimes":1})");
}

TEST_F(SettingsStatisticsTest, SwitchesSurviveARestartAndAReadRecordIsNotRewritten) {
  {
    eng::Scene scene;
    DataSetting::Instance()->SetGameMusic(false);
    EXPECT_EQ(sandbox.OnDisk("DataSettingSave"), R"({"sound":true,"music":false})");
    DataSetting::Instance()->SetGameSound(false);
  }
  // The spaces give a rewrite away, since the game's own text has none. Unlike DataUser, a record
  // read without damage stays as it is.
  sandbox.Put("DataSettingSave", R"({ "sound": false, "music": false })");
  sandbox.Reopen();
  eng::Scene scene;
  EXPECT_FALSE(DataSetting::Instance()->GetGameMusic());
  EXPECT_FALSE(DataSetting::Instance()->GetGameSound());
  EXPECT_EQ(sandbox.OnDisk("DataSettingSave"), R"({ "sound": false, "music": false })");
}

TEST_F(SettingsStatisticsTest, DamagedRecordsAreLoggedAndStartAfresh) {
  sandbox.Put("DataStatistics", "not json");
  // An exponent without digits does not parse, so the whole record is lost, not just "sound".
  sandbox.Put("DataSettingSave", R"({"sound":1.5e})");
  sandbox.Put("DataUserSave", R"({"coins":50,"bestScore":2,"ballNum":1,"boardList":[]})");
  eng::Scene scene;
  EXPECT_EQ(DataStatistics::Instance()->playTimes(), 0);
  EXPECT_TRUE(Logged("InitData exception = "));
  EXPECT_EQ(sandbox.OnDisk("DataStatistics"), R"({"isRated":false,"playtimes":0,"wintimes":0,"apptimes":0})");
  // Both records log with the same prefix; without this the message of DataStatistics would
  // satisfy the check for DataSetting.
  log.Clear();
  EXPECT_TRUE(DataSetting::Instance()->GetGameSound());
  EXPECT_TRUE(Logged("InitData exception = "));
  EXPECT_EQ(sandbox.OnDisk("DataSettingSave"), R"({"sound":true,"music":true})");
  EXPECT_EQ(sandbox.OnDisk("DataUserSave"), R"({"coins":50,"bestScore":2,"ballNum":1,"boardList":[]})");
}

TEST_F(SettingsStatisticsTest, ADamagedMemberFallsBackAloneAndTheOthersAreKept) {
  // 1 is not taken as true. The default of "sound" is true as well, so the log line below is what
  // shows the fallback.
  sandbox.Put("DataSettingSave", R"({"sound":1,"music":false})");
  sandbox.Put("DataStatistics", R"({"isRated":true,"playtimes":1e20,"wintimes":4,"apptimes":"9"})");
  eng::Scene scene;
  EXPECT_TRUE(DataSetting::Instance()->GetGameSound());
  EXPECT_FALSE(DataSetting::Instance()->GetGameMusic());
  DataStatistics& stats = *DataStatistics::Instance();
  EXPECT_TRUE(stats.isRated());
  // 1e20 is too large and "9" is a string, so both counters start at 0, while the rating and the 4
  // wins around them are kept.
  EXPECT_EQ(stats.playTimes(), 0);
  EXPECT_EQ(stats.winTimes(), 4);
  EXPECT_EQ(stats.appTimes(), 0);
  EXPECT_TRUE(Logged(R"(DataSettingSave: "sound" holds 1, which is not true or false; it keeps its default)"));
  EXPECT_TRUE(Logged(R"(DataStatistics: "playtimes" holds 1e+20, which is not a whole number of 32 bits)"));
  EXPECT_TRUE(Logged(R"(DataStatistics: "apptimes" holds "9", which is not a whole number of 32 bits)"));
  // The record parsed as a whole, so the path that replaces all of it must not have run.
  EXPECT_FALSE(Logged("InitData exception = "));
}

// The counters once wrapped to -2147483648 after 2147483647 starts.
TEST_F(SettingsStatisticsTest, CountersStopAtTheirMaximum) {
  // apptimes starts one below the maximum: the first OpenApp reaches 2147483647 and the second has
  // to stay there.
  sandbox.Put("DataStatistics", R"({"isRated":false,"playtimes":2147483647,"wintimes":2147483647,"apptimes":2147483646})");
  eng::Scene scene;
  DataStatistics& stats = *DataStatistics::Instance();
  stats.StartGame();
  stats.WinGame();
  stats.OpenApp();
  stats.OpenApp();
  EXPECT_EQ(stats.playTimes(), 2147483647);
  EXPECT_EQ(stats.winTimes(), 2147483647);
  EXPECT_EQ(stats.appTimes(), 2147483647);
  EXPECT_FALSE(stats.IsFirstPlay());
  EXPECT_EQ(sandbox.OnDisk("DataStatistics"),
            R"({"isRated":false,"playtimes":2147483647,"wintimes":2147483647,"apptimes":2147483647})");
}

}  // namespace
