/*
 * Checks the layer that turns values into JSON text, gathers the writes of a frame and reads the
 * values back. Save takes a value at once, but the file changes at the end of the frame or of the
 * run; sandbox.OnDisk already shows a save before that, RawOnDisk does not. On the way back, Load
 * gives an empty optional for a missing key and throws on damage, while LoadIntOrZero and
 * LoadOrForget log the damage and carry on.
 */
#include "save/GameSaveData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/services/LogCapture.h"
#include "levels/DataCalendar.h"
#include "save/DataUser.h"
#include "tests/support/SaveSandbox.h"

namespace {

using game::GameSaveData;

// Members are built in the order they stand, so the scene and the sandbox exist before save asks
// for the instance.
struct GameSaveDataTest : ::testing::Test {
  /// What the file holds once the writes already handed to the writer thread have landed, without
  /// waiting for the end of the frame.
  std::string RawOnDisk(const std::string& key) {
    // Writes already handed over must land first. A separate store then reads the folder, so saves
    // still waiting in the running store do not show.
    sandbox.store().FinishBackgroundSaves();
    eng::PrefsStore fresh;
    fresh.Open(sandbox.folder());
    return fresh.GetString(key);
  }
  struct FrameScene : eng::Scene {
    void Frame() {
      Update(1.0f / 60);
      EndFrame();
    }
  } scene;
  testsupport::SaveSandbox sandbox;
  GameSaveData& save = *GameSaveData::Instance();
};

TEST_F(GameSaveDataTest, ValuesAreStoredAsTheirJsonText) {
  save.Save("CheckPoint", 3);
  save.Save("BoardValues", std::vector<std::vector<int32_t>>{{1, 1}, {2}});
  save.Save("InsertedCsvName", std::vector<std::string>{"a.csv"});
  EXPECT_EQ(sandbox.OnDisk("CheckPoint"), "3");
  EXPECT_EQ(sandbox.OnDisk("BoardValues"), "[[1,1],[2]]");
  EXPECT_EQ(sandbox.OnDisk("InsertedCsvName"), R"(["a.csv"])");
}

// Every setter once rewrote the file, so the board's cells and its brick numbers were two writes and a
// kill between them brought back last turn's hits undone. What one frame saves is written once, at its end.
TEST_F(GameSaveDataTest, TheSavesOfOneFrameAreWrittenTogetherAtItsEnd) {
  game::DataUser& user = *game::DataUser::Instance();
  user.SetBallNumAndBoardList(2, {{1, 0, 0, 0, 0, 0, 2}});
  user.SetBoardValueList({{1, 0, 0, 0, 0, 0, 0}});
  sandbox.Put("CheckPoint", "1");  // the state a previous frame left on disk
  // Puts the first state on disk, so that the reads in the middle of the next frame have something
  // old to find.
  scene.Frame();

  user.SetBallNumAndBoardList(3, {{0, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 2}});
  // The setter has run, yet the file still has 2 balls: nothing of this frame is handed over
  // before its end.
  EXPECT_EQ(RawOnDisk("DataUserSave"), R"({"coins":5,"bestScore":0,"ballNum":2,"boardList":[[1,0,0,0,0,0,2]]})");
  user.SetBoardValueList({{0, 0, 0, 0, 0, 0, 0}, {0, 2, 0, 0, 0, 0, 0}});
  user.SetCheckPoint(2);
  EXPECT_EQ(RawOnDisk("BoardValues"), "[[1,0,0,0,0,0,0]]");
  EXPECT_EQ(RawOnDisk("CheckPoint"), "1");

  // Ends the frame without another Update; all three records must now be new together.
  scene.EndFrame();
  EXPECT_EQ(RawOnDisk("DataUserSave"),
            R"({"coins":5,"bestScore":0,"ballNum":3,"boardList":[[0,0,0,0,0,0,0],[0,1,0,0,0,0,2]]})");
  EXPECT_EQ(RawOnDisk("BoardValues"), "[[0,0,0,0,0,0,0],[0,2,0,0,0,0,0]]");
  EXPECT_EQ(RawOnDisk("CheckPoint"), "2");
}

// Uses no fixture because the scene has to end inside the test. The sandbox stands outside the
// inner block so that its folder outlives the run.
TEST(GameSaveDataRun, WhatTheLastFrameSavedIsWrittenWhenTheRunEnds) {
  testsupport::SaveSandbox sandbox;
  {
    eng::Scene run;
    // No frame follows, so it is the end of the scene that must write this.
    game::GameSaveData::Instance()->Save("CheckPoint", 7);
  }
  eng::PrefsStore disk;
  disk.Open(sandbox.folder());
  EXPECT_EQ(disk.GetString("CheckPoint"), "7");
}

TEST_F(GameSaveDataTest, LoadParsesAgainAndMissingOrEmptyKeysGiveTheEmptyValue) {
  sandbox.Put("BoardValues", "[[4],[]]");
  sandbox.Put("Empty", "");
  auto grid = save.Load<std::vector<std::vector<int32_t>>>("BoardValues");
  ASSERT_TRUE(grid);
  EXPECT_EQ(*grid, (std::vector<std::vector<int32_t>>{{4}, {}}));
  EXPECT_FALSE(save.Load<std::vector<int32_t>>("Missing"));
  EXPECT_FALSE(save.Load<std::vector<int32_t>>("Empty"));
  EXPECT_EQ(save.LoadInt("Missing"), 0);
  EXPECT_EQ(save.LoadInt("Empty"), 0);
  // Exist goes by the key, not by whether its text loads: "Empty" exists though the loads above
  // find no value in it.
  EXPECT_TRUE(save.Exist("Empty"));
  EXPECT_FALSE(save.Exist("Missing"));
  EXPECT_EQ(save.GetData("Missing"), "");
  EXPECT_EQ(save.GetData("BoardValues"), "[[4],[]]");
}

TEST_F(GameSaveDataTest, IntegersOutside32BitsAreDamage) {
  for (const char* text : {"2147483648", "-2147483649", "1e20", "0.5"}) {
    SCOPED_TRACE(text);
    sandbox.Put("AddBallShowTimes", text);
    // LoadInt leaves the damage to its caller; LoadIntOrZero below logs the same damage and
    // returns 0.
    EXPECT_THROW((void)save.LoadInt("AddBallShowTimes"), game::DamagedValue);
    eng::LogCapture log;
    EXPECT_EQ(save.LoadIntOrZero("AddBallShowTimes", "AddBallShowTimes cannot be read: "), 0);
    // The key appears twice: once in the caller's prefix and once at the start of the exception's
    // text. dump() gives the number as the library prints it, so 1e20 is expected as 1e+20.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, std::string("AddBallShowTimes cannot be read: AddBallShowTimes holds ") +
                                                       nlohmann::json::parse(text).dump() +
                                                       ", which is not a whole number of 32 bits"));
  }
  // The two ends of the range are themselves valid.
  sandbox.Put("AddBallShowTimes", "2147483647");
  EXPECT_EQ(save.LoadInt("AddBallShowTimes"), 2147483647);
  sandbox.Put("AddBallShowTimes", "-2147483648");
  EXPECT_EQ(save.LoadInt("AddBallShowTimes"), -2147483647 - 1);
}

TEST_F(GameSaveDataTest, TextThatDoesNotParseReachesTheCaller) {
  sandbox.Put("CheckPoint", "three");
  sandbox.Put("BoardValues", R"({"a":1})");
  // Text that is not JSON raises the parser's own exception; valid JSON of the wrong shape, here
  // an object for a list, raises DamagedValue. A caller has to expect both.
  EXPECT_THROW((void)save.LoadInt("CheckPoint"), nlohmann::json::exception);
  EXPECT_THROW((void)save.Load<std::vector<int32_t>>("BoardValues"), game::DamagedValue);
}

// No record of the game nests more than a few levels; a text nested 200,000 deep (copied or written
// out level by level, it ran out of stack at every start) is a damaged record, read as missing.
TEST_F(GameSaveDataTest, ARecordNestedDeeperThanAnyRecordIsDamageNotACrash) {
  // The brackets balance, so the text is well-formed JSON and its depth is the one thing wrong
  // with it.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  struct Case {
    const char* what;
    const char* key;
    std::string text;
    // Wraps the load because each case needs its own type; true means LoadOrForget gave an empty
    // optional.
    std::function<bool()> readsAsMissing;
  };
  // The deep part stands alone, last, first and inside a list, so the depth must be noticed
  // wherever it occurs.
  const Case cases[] = {
      {"a number", "AddBallShowTimes", deep,
       [&] { return !save.LoadOrForget<int32_t>("AddBallShowTimes", "AddBallShowTimes cannot be read: "); }},
      {"the last member of a record", "DataUserSave", R"({"bestScore":7,"coins":)" + deep + "}",
       [&] { return !save.LoadOrForget<game::DataUserSave>("DataUserSave", "DataUserSave cannot be read: "); }},
      {"a member before others", "DataUserSave", R"({"coins":)" + deep + R"(,"bestScore":7})",
       [&] { return !save.LoadOrForget<game::DataUserSave>("DataUserSave", "DataUserSave cannot be read: "); }},
      {"a page of the calendar", "DataCalendar", R"({"years":[2025],"months":[1],"dateReward":[[0,1],)" + deep + "]}",
       [&] { return !save.LoadOrForget<game::DataCalendar>("DataCalendar", "DataCalendar cannot be read: "); }},
  };
  // Turned on again after the loop. The checks between are EXPECTs, which do not leave the test;
  // an ASSERT there could leave stderr off for later tests.
  eng::Log::SetStderrEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sandbox.Put(c.key, c.text);
    eng::LogCapture log;
    EXPECT_TRUE(c.readsAsMissing());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, std::string(c.key) + " cannot be read: " + c.key +
                                                       " nests deeper than 32 levels"));
    // Still throws after LoadOrForget, so that call left the text in the store: a removed key
    // would give an empty optional here.
    EXPECT_THROW((void)save.Load<int32_t>(c.key), game::DamagedValue);
  }
  eng::Log::SetStderrEnabled(true);
}

}  // namespace
