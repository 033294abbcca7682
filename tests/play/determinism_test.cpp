/*
 * Plays eight scripted volleys from a fixed start and folds both board grids into one number, so a
 * change in any code or value almost surely shows up as a different hash.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "play/Board.h"
#include "tests/support/PlayFixture.h"
#include "ui/UIGame.h"

namespace {

using Determinism = playtest::PlayFixture;

uint64_t HashGrids(const game::Board& board) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a over both grids
  auto mix = [&h](int64_t v) {
    // Takes all eight bytes, lowest first: the code 1 gives one byte 1 and then seven zeros.
    for (int i = 0; i < 8; ++i) {
      h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xffu;
      h *= 1099511628211ull;
    }
  };
  for (const auto& floor : board.mBoardBrickList)
    for (int32_t code : floor) mix(code);
  for (const auto& floor : board.mBoardValueList)
    for (int32_t value : floor) mix(value);
  return h;
}

TEST_F(Determinism, FixedSeedAndScriptedVolleysGiveTheSameField) {
  StartGame(12);
  const float volleys[] = {70, 115, 92, 40, 140, 60, 100, 85};
  for (float degrees : volleys) {
    if (ui->gameOverFloorIndex != -1) break;
    ASSERT_TRUE(PlayTurn(degrees)) << degrees;
  }
  EXPECT_EQ(board->mCurrentFloorIndex, 19);
  EXPECT_EQ(HashGrids(*board), 7482064523034261174ull) << "grid hash";
}

}  // namespace
