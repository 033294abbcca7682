#include "save/DataUser.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/services/LogCapture.h"
#include "tests/support/SaveSandbox.h"

namespace {

using game::DataUser;
using game::IntGrid;

constexpr const char* kNewPlayer = R"({"coins":5,"bestScore":0,"ballNum":1,"boardList":[]})";

struct DataUserTest : ::testing::Test {
  DataUser& User() { return *DataUser::Instance(); }
  eng::Scene scene;
  testsupport::SaveSandbox sandbox;
  eng::LogCapture log;
};

TEST_F(DataUserTest, FirstStartWritesTheNewPlayerRecord) {
  EXPECT_FALSE(sandbox.store().HasKey("DataUserSave"));
  const auto& user = User().GetDataUser();
  EXPECT_EQ(user.coins, 5);
  EXPECT_EQ(user.bestScore, 0);
  EXPECT_EQ(user.ballNum, 1);
  EXPECT_TRUE(user.boardList.empty());
  EXPECT_EQ(sandbox.OnDisk("DataUserSave"), kNewPlayer);
  EXPECT_EQ(User().GetCheckPoint(), 0);
}

TEST_F(DataUserTest, AStoredRecordIsReadAndWrittenBackInMemberOrder) {
  sandbox.Put("DataUserSave", R"({ "boardList": [[1,0,2]], "ballNum": 4, "coins": 12, "bestScore": 9 })");
  const auto& user = User().GetDataUser();
  EXPECT_EQ(user.coins, 12);
  EXPECT_EQ(user.bestScore, 9);
  EXPECT_EQ(user.ballNum, 4);
  EXPECT_EQ(user.boardList, (IntGrid{{1, 0, 2}}));
  EXPECT_EQ(sandbox.OnDisk("DataUserSave"), R"({"coins":12,"bestScore":9,"ballNum":4,"boardList":[[1,0,2]]})");
}

TEST_F(DataUserTest, CoinsBallsAndBestScoreAreWrittenThrough) {
  DataUser& user = User();
  user.AddCoin();
  user.AddCoins(10);
  user.ReduceCoins(30);  // no balance check: callers check first
  user.AddBall();
  user.AddBalls(3);
  user.SetBestScore(7);
  user.SetBestScore(4);
  EXPECT_EQ(sandbox.OnDisk("DataUserSave"), R"({"coins":-14,"bestScore":7,"ballNum":5,"boardList":[]})");
  user.SetBallNum(2);
  EXPECT_EQ(user.GetDataUser().ballNum, 2);
}

TEST_F(DataUserTest, SetBestScoreNotAboveTheBestStillWritesTheRecord) {
  User().SetBestScore(3);
  sandbox.Put("DataUserSave", "overwritten");
  User().SetBestScore(2);
  EXPECT_EQ(sandbox.OnDisk("DataUserSave"), R"({"coins":5,"bestScore":3,"ballNum":1,"boardList":[]})");
}

TEST_F(DataUserTest, BoardListsAreStoredAsCopies) {
  IntGrid board{{1, 0, 0, 2, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0}};
  User().SetBallNumAndBoardList(3, board);
  board[0][0] = 9;
  board.push_back({1});
  EXPECT_EQ(User().GetDataUser().boardList, (IntGrid{{1, 0, 0, 2, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0}}));
  EXPECT_EQ(sandbox.OnDisk("DataUserSave"),
            R"({"coins":5,"bestScore":0,"ballNum":3,"boardList":[[1,0,0,2,0,0,0],[0,1,0,0,0,0,0]]})");

  IntGrid values{{1, 1}};
  User().SetBoardValueList(values);
  values[0][0] = 5;
  EXPECT_EQ(sandbox.OnDisk("BoardValues"), "[[1,1]]");
  User().SetBoardList({{2}});
  EXPECT_EQ(User().GetDataUser().ballNum, 3);
  EXPECT_EQ(User().GetDataUser().boardList, (IntGrid{{2}}));
}

TEST_F(DataUserTest, BoardValuesComeFromTheStoreOrFromTheFloorNumbers) {
  User().SetBoardList({{1, 0, 2}, {0, 1}});
  EXPECT_EQ(User().GetBoardValueList(), (IntGrid{{1, 1, 1}, {2, 2}}));
  sandbox.Put("BoardValues", "[]");
  EXPECT_EQ(User().GetBoardValueList(), IntGrid{});
  sandbox.Put("BoardValues", "[[3,0,1],[2,4]]");
  EXPECT_EQ(User().GetBoardValueList(), (IntGrid{{3, 0, 1}, {2, 4}}));
}

TEST_F(DataUserTest, DamagedBoardValuesAreRebuiltFromTheBoard) {
  User().SetBoardList({{1}, {1, 1}});
  sandbox.Put("BoardValues", "[[1,");
  EXPECT_EQ(User().GetBoardValueList(), (IntGrid{{1}, {2, 2}}));
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines().back().text.rfind("GetBoardValueList exception = ", 0), 0u);
}

TEST_F(DataUserTest, ClearDataDropsTheBoardOnlyAndKeepsCoinsBestAndCheckpoint) {
  DataUser& user = User();
  user.AddCoins(40);
  user.SetBestScore(33);
  user.SetCheckPoint(12);
  user.SetBallNumAndBoardList(17, {{1, 1}, {0, 2}});
  user.SetBoardValueList({{5, 5}, {0, 0}});
  user.ClearData();
  EXPECT_EQ(sandbox.OnDisk("DataUserSave"), R"({"coins":45,"bestScore":33,"ballNum":1,"boardList":[]})");
  EXPECT_EQ(sandbox.OnDisk("BoardValues"), "[]");
  EXPECT_EQ(sandbox.OnDisk("CheckPoint"), "12");
  EXPECT_EQ(user.GetCheckPoint(), 12);
  EXPECT_TRUE(user.GetBoardValueList().empty());
}

// A damaged record must neither stop the game nor touch the other records.
TEST_F(DataUserTest, ARecordThatDoesNotParseIsLoggedAndReplacedByTheDefaults) {
  for (const char* text : {"{\"coins\":", "[1,2,3]", "{\"coins\":\"many\"}", "null", "17"}) {
    SCOPED_TRACE(text);
    eng::Scene run;  // a new run of the app: a new DataUser
    sandbox.Put("DataUserSave", text);
    sandbox.Put("CheckPoint", "8");
    log.Clear();
    const auto& user = User().GetDataUser();
    EXPECT_EQ(user.coins, 5);
    EXPECT_EQ(user.ballNum, 1);
    EXPECT_EQ(sandbox.OnDisk("DataUserSave"), kNewPlayer);
    EXPECT_EQ(sandbox.OnDisk("CheckPoint"), "8");
    ASSERT_FALSE(log.Lines().empty());
    bool logged = false;
    for (const auto& line : log.Lines()) logged |= line.text.rfind("Init exception = ", 0) == 0;
    EXPECT_TRUE(logged);
  }
}

TEST_F(DataUserTest, ADamagedCheckPointReadsAsNone) {
  sandbox.Put("CheckPoint", "x");
  EXPECT_EQ(User().GetCheckPoint(), 0);
  EXPECT_EQ(log.Lines().back().text.rfind("GetCheckPoint exception = ", 0), 0u);
}

}  // namespace
