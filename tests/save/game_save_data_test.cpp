#include "save/GameSaveData.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "tests/support/SaveSandbox.h"

namespace {

using game::GameSaveData;

struct GameSaveDataTest : ::testing::Test {
  eng::Scene scene;
  testsupport::SaveSandbox sandbox;
  GameSaveData& save = *GameSaveData::Instance();
};

TEST_F(GameSaveDataTest, ValuesAreStoredAsTheirJsonTextAndFlushedAtOnce) {
  save.Save("CheckPoint", 3);
  save.Save("BoardValues", std::vector<std::vector<int32_t>>{{1, 1}, {2}});
  save.Save("InsertedCsvName", std::vector<std::string>{"a.csv"});
  EXPECT_EQ(sandbox.OnDisk("CheckPoint"), "3");
  EXPECT_EQ(sandbox.OnDisk("BoardValues"), "[[1,1],[2]]");
  EXPECT_EQ(sandbox.OnDisk("InsertedCsvName"), R"(["a.csv"])");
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
  EXPECT_TRUE(save.Exist("Empty"));
  EXPECT_FALSE(save.Exist("Missing"));
  EXPECT_EQ(save.GetData("Missing"), "");
  EXPECT_EQ(save.GetData("BoardValues"), "[[4],[]]");
}

TEST_F(GameSaveDataTest, TextThatDoesNotParseReachesTheCaller) {
  sandbox.Put("CheckPoint", "three");
  sandbox.Put("BoardValues", R"({"a":1})");
  EXPECT_THROW((void)save.LoadInt("CheckPoint"), nlohmann::json::exception);
  EXPECT_THROW((void)save.Load<std::vector<int32_t>>("BoardValues"), nlohmann::json::exception);
}

}  // namespace
