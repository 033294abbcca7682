/*
 * Checks how DataUser keeps the player's record: the defaults of a first start, the write made by
 * each setter tried here, and the reading of damaged or out-of-range text. A test puts raw text
 * into the store through the sandbox, lets DataUser read it, then compares the members in memory
 * and the exact JSON on disk. The record is read when a scene first asks for the instance, so its
 * text must be put before the first User() call, and a second reading needs another eng::Scene.
 * The checkpoint and the brick numbers are instead read from the store at each call.
 */
#include "save/DataUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/services/LogCapture.h"
#include "tests/support/SaveSandbox.h"

namespace {

using game::DataUser;
using game::IntGrid;

// Compared as a whole string, so it also pins the member order and the absence of spaces.
constexpr const char* kNewPlayer = R"({"coins":5,"bestScore":0,"ballNum":1,"boardList":[]})";

struct DataUserTest : ::testing::Test {
  // Asks for the instance on each call instead of keeping a reference: a test that opens another
  // scene gets a new DataUser there.
  DataUser& User() { return *DataUser::Instance(); }
  // rfind with position 0 can match at index 0 alone, so this is a starts-with test. It serves
  // messages whose tail, such as a parser's text, is not worth pinning.
  bool LoggedStartingWith(const std::string& prefix) const {
    for (const auto& line : log.Lines())
      if (line.text.rfind(prefix, 0) == 0) return true;
    return false;
  }
  /// The backups of `name` kept in the data folder, oldest first.
  std::vector<std::string> Backups(const std::string& name) const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(sandbox.folder())) {
      const std::string file = entry.path().filename().string();
      // The dot after the name keeps out records whose names merely begin alike: a backup of
      // "DataUserSave2" is not one of "DataUserSave".
      if (file.starts_with(name + ".") && file.ends_with(".corrupt")) found.push_back(entry.path().string());
    }
    // directory_iterator gives its entries in no set order. The sort goes by path text, so "oldest
    // first" holds as long as the names sort by age.
    std::sort(found.begin(), found.end());
    return found;
  }
  eng::Scene scene;
  testsupport::SaveSandbox sandbox;
  eng::LogCapture log;
};

TEST_F(DataUserTest, FirstStartWritesTheNewPlayerRecord) {
  // Must come before User(), whose first call already writes the record.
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
  sandbox.Put("DataUserSave", R"({ "boardList": [[1,0,2],[0,1]], "ballNum": 3, "coins": 12, "bestScore": 9 })");
  const auto& user = User().GetDataUser();
  EXPECT_EQ(user.coins, 12);
  EXPECT_EQ(user.bestScore, 9);
  EXPECT_EQ(user.ballNum, 3);
  EXPECT_EQ(user.boardList, (IntGrid{{1, 0, 2}, {0, 1}}));
  // No setter ran, so the load itself wrote the record back, in its fixed member order and without
  // the spaces.
  EXPECT_EQ(sandbox.OnDisk("DataUserSave"), R"({"coins":12,"bestScore":9,"ballNum":3,"boardList":[[1,0,2],[0,1]]})");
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
  // Coins: 5 + 1 + 10 - 30 = -14. Balls: 1 + 1 + 3 = 5. The best score stays 7 because 4 is lower.
  EXPECT_EQ(sandbox.OnDisk("DataUserSave"), R"({"coins":-14,"bestScore":7,"ballNum":5,"boardList":[]})");
  user.SetBallNum(2);
  EXPECT_EQ(user.GetDataUser().ballNum, 2);
}

TEST_F(DataUserTest, SetBestScoreNotAboveTheBestStillWritesTheRecord) {
  User().SetBestScore(3);
  // Makes the next write visible: an early return for the lower score would leave this text in
  // place. The result also shows that a setter writes the record held in memory, not one read
  // again from the store.
  sandbox.Put("DataUserSave", "overwritten");
  User().SetBestScore(2);
  EXPECT_EQ(sandbox.OnDisk("DataUserSave"), R"({"coins":5,"bestScore":3,"ballNum":1,"boardList":[]})");
}

TEST_F(DataUserTest, BoardListsAreStoredAsCopies) {
  IntGrid board{{1, 0, 0, 2, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0}};
  User().SetBallNumAndBoardList(3, board);
  // Changes the caller's grid after the call; neither the record in memory nor its text may
  // follow.
  board[0][0] = 9;
  board.push_back({1});
  EXPECT_EQ(User().GetDataUser().boardList, (IntGrid{{1, 0, 0, 2, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0}}));
  EXPECT_EQ(sandbox.OnDisk("DataUserSave"),
            R"({"coins":5,"bestScore":0,"ballNum":3,"boardList":[[1,0,0,2,0,0,0],[0,1,0,0,0,0,0]]})");

  IntGrid values{{1, 1}};
  User().SetBoardValueList(values);
  // The text of the values must come from the grid as it was during the call, although the disk is
  // looked at later.
  values[0][0] = 5;
  EXPECT_EQ(sandbox.OnDisk("BoardValues"), "[[1,1]]");
  // Replaces the board alone, so the 3 balls set above remain.
  User().SetBoardList({{2}});
  EXPECT_EQ(User().GetDataUser().ballNum, 3);
  EXPECT_EQ(User().GetDataUser().boardList, (IntGrid{{2}}));
}

TEST_F(DataUserTest, BoardValuesComeFromTheStoreOrFromTheFloorNumbers) {
  User().SetBoardList({{1, 0, 2}, {0, 1}});
  // With no stored values each cell gets its row's number counted from 1, whatever its code:
  // {1,0,2} gives {1,1,1}, and {0,1} gives {2,2}.
  EXPECT_EQ(User().GetBoardValueList(), (IntGrid{{1, 1, 1}, {2, 2}}));
  // An empty list is a valid stored value, so it is returned as it is and not rebuilt from the two
  // floors.
  sandbox.Put("BoardValues", "[]");
  EXPECT_EQ(User().GetBoardValueList(), IntGrid{});
  sandbox.Put("BoardValues", "[[2,0,1],[2,4]]");
  EXPECT_EQ(User().GetBoardValueList(), (IntGrid{{2, 0, 1}, {2, 4}}));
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
  // Coins are 5 + 40 = 45 and survive. The ball count returns to 1 with the emptied board, and the
  // brick numbers become an empty list.
  user.ClearData();
  EXPECT_EQ(sandbox.OnDisk("DataUserSave"), R"({"coins":45,"bestScore":33,"ballNum":1,"boardList":[]})");
  EXPECT_EQ(sandbox.OnDisk("BoardValues"), "[]");
  EXPECT_EQ(sandbox.OnDisk("CheckPoint"), "12");
  EXPECT_EQ(user.GetCheckPoint(), 12);
  EXPECT_TRUE(user.GetBoardValueList().empty());
}

// A damaged record must neither stop the game nor touch the other records.
TEST_F(DataUserTest, ARecordThatDoesNotParseIsLoggedAndReplacedByTheDefaults) {
  // The first text breaks off; the others are valid JSON but not objects. Both kinds lose the
  // whole record, unlike a single bad member.
  for (const char* text : {"{\"coins\":", "[1,2,3]", "null", "17", "\"text\""}) {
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
    EXPECT_TRUE(LoggedStartingWith("Init exception = "));
  }
}

TEST_F(DataUserTest, ADamagedCheckPointReadsAsNone) {
  // In turn: no JSON, far out of range, one above the 32-bit maximum, a fraction, and a list. No
  // new scene is needed since each call reads the store.
  for (const char* text : {"x", "1e20", "2147483648", "2.5", "[3]"}) {
    SCOPED_TRACE(text);
    sandbox.Put("CheckPoint", text);
    log.Clear();
    EXPECT_EQ(User().GetCheckPoint(), 0);
    EXPECT_TRUE(LoggedStartingWith("GetCheckPoint exception = "));
  }
}

// One bad member once reset the whole record: a 26-floor game and its best score were lost to "coins":"5".
TEST_F(DataUserTest, ADamagedMemberFallsBackAloneAndTheRecordsTextIsKept) {
  const std::string board = "[[1,0,0,0,0,0,2],[0,0,0,0,0,0,1]]";
  const std::string stored = R"({"coins":"5","bestScore":26,"ballNum":3,"boardList":)" + board + "}";
  sandbox.Put("DataUserSave", stored);
  const auto& user = User().GetDataUser();
  // 5 is the default and also the digit in the string, so it is the log line below that shows the
  // default was taken.
  EXPECT_EQ(user.coins, 5);
  EXPECT_EQ(user.bestScore, 26);
  EXPECT_EQ(user.ballNum, 3);
  EXPECT_EQ(user.boardList, (IntGrid{{1, 0, 0, 0, 0, 0, 2}, {0, 0, 0, 0, 0, 0, 1}}));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                           R"(DataUserSave: "coins" holds "5", which is not a whole number of 32 bits; it keeps its default)"));
  const std::vector<std::string> kept = Backups("DataUserSave");
  ASSERT_EQ(kept.size(), 1u);
  // The backup holds the text as it was before the repaired record replaced it.
  EXPECT_EQ(testsupport::ReadFile(kept.front()), stored);
  EXPECT_TRUE(LoggedStartingWith("DataUserSave: its damaged text is kept as " + kept.front()));
  EXPECT_EQ(sandbox.OnDisk("DataUserSave"), R"({"coins":5,"bestScore":26,"ballNum":3,"boardList":)" + board + "}");
}

// Numbers outside 32 bits once wrapped (-2147483649 became 2147483647 balls) and 1e20 was converted blindly.
TEST_F(DataUserTest, NumbersThatAreNotWholeNumbersOf32BitsAreDamagedMembers) {
  for (const char* number : {"2147483648", "-2147483649", "1e20", "-1e300", "1.5", "99999999999999999999999"}) {
    SCOPED_TRACE(number);
    eng::Scene run;
    // The same number goes into all four members, the last time as a board cell. One bad cell
    // drops the whole boardList, and each member logs its own error, hence 4.
    sandbox.Put("DataUserSave", std::string(R"({"coins":)") + number + R"(,"bestScore":)" + number +
                                    R"(,"ballNum":)" + number + R"(,"boardList":[[)" + number + "]]}");
    log.Clear();
    const auto& user = User().GetDataUser();
    EXPECT_EQ(user.coins, 5);
    EXPECT_EQ(user.bestScore, 0);
    EXPECT_EQ(user.ballNum, 1);
    EXPECT_TRUE(user.boardList.empty());
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 4u);  // one line for each member
  }
  eng::Scene run;
  sandbox.Put("DataUserSave", R"({"coins":2147483647.0,"bestScore":-0.0,"ballNum":1,"boardList":[]})");
  EXPECT_EQ(User().GetDataUser().coins, 2147483647);  // whole numbers written as decimals read as they are
}

// A saved count of 2,000,000,000 balls was fired as one object per ball at the first shot.
TEST_F(DataUserTest, NumbersNoGameReachesAreLoggedAndClamped) {
  struct Case {
    const char* record;
    int balls;
    int best;
    const char* line;
  };
  // The ball limit is the number of floors plus one: 3 floors allow 4, an empty board allows 1.
  // The best score is brought to the nearer end of 0 to 100000.
  const Case cases[] = {
      {R"({"coins":5,"bestScore":40,"ballNum":2000000000,"boardList":[[1],[0],[2]]})", 4, 40,
       "DataUserSave: ballNum = 2000000000 is more than a board of 3 floors allows; read as 4"},
      {R"({"coins":5,"bestScore":40,"ballNum":2147483647,"boardList":[]})", 1, 40,
       "DataUserSave: ballNum = 2147483647 is more than a board of 0 floors allows; read as 1"},
      {R"({"coins":5,"bestScore":-7,"ballNum":1,"boardList":[]})", 1, 0,
       "DataUserSave: bestScore = -7 is not a floor between 0 and 100000; read as 0"},
      {R"({"coins":5,"bestScore":2000000000,"ballNum":1,"boardList":[]})", 1, 100000,
       "DataUserSave: bestScore = 2000000000 is not a floor between 0 and 100000; read as 100000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    eng::Scene run;
    sandbox.Put("DataUserSave", c.record);
    log.Clear();
    EXPECT_EQ(User().GetDataUser().ballNum, c.balls);
    EXPECT_EQ(User().GetDataUser().bestScore, c.best);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, c.line));
  }
}

TEST_F(DataUserTest, ACheckpointIsNeverBeyondTheBestScore) {
  User().SetBestScore(26);
  // The first pair names the element type, which the braced ones after it take over. With a best
  // of 26, 100000 is read as 26 and -4 as 0.
  for (auto [stored, read] : {std::pair{26, 26}, {100000, 26}, {-4, 0}, {0, 0}}) {
    SCOPED_TRACE(stored);
    sandbox.Put("CheckPoint", std::to_string(stored));
    log.Clear();
    EXPECT_EQ(User().GetCheckPoint(), read);
    // Compared with stored != read, so the warning must also be absent when the value is within
    // range.
    EXPECT_EQ(log.Contains(eng::LogLevel::Warning, "CheckPoint = " + std::to_string(stored) +
                                                       " is not a floor between 0 and the best score 26; read as " +
                                                       std::to_string(read)),
              stored != read);
  }
}

TEST_F(DataUserTest, CoinsAndBallsStopAtTheEndsOf32Bits) {
  DataUser& user = User();
  user.AddCoins(2147483647);
  user.AddCoin();
  EXPECT_EQ(user.GetDataUser().coins, 2147483647);
  // From the maximum the coins go to 0, then to -2147483647, and the last 10 would pass the
  // minimum, so they stop there.
  user.ReduceCoins(2147483647);
  user.ReduceCoins(2147483647);
  user.ReduceCoins(10);
  // Written as a subtraction because 2147483648 does not fit an int, and the minus sign is not
  // part of the literal.
  EXPECT_EQ(user.GetDataUser().coins, -2147483647 - 1);
  // The setter does not apply the floor limit used when a record is read, so the count can be
  // brought near the maximum here.
  user.SetBallNum(2147483646);
  user.AddBalls(5);
  user.AddBall();
  EXPECT_EQ(user.GetDataUser().ballNum, 2147483647);
}

}  // namespace
