#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Random.h"
#include "play/Board.h"

using game::Board;
using game::IntRow;

namespace {

/// Floor generation needs no pieces: a board on a bare object.
struct BoardGeneration : ::testing::Test {
  eng::Scene scene;
  Board* board = scene.CreateObject("Board")->AddComponent<Board>();

  /// The newest existing floor holds `bricks` bricks; the game started with `last`.
  void Situation(int32_t index, int bricks, int32_t last) {
    board->mCurrentFloorIndex = index;
    board->mLastFloorBrickNum = last;
    IntRow newest(7, 0);
    for (int c = 0; c < bricks; ++c) newest[c] = 1;
    board->mBoardBrickList = {newest};
  }
  static int Count(const IntRow& floor, int32_t code) { return static_cast<int>(std::count(floor.begin(), floor.end(), code)); }
};

TEST_F(BoardGeneration, BrickCountFollowsTheFloorTableAndTheRaisedRange) {
  struct Case {
    int32_t index;
    int newestBricks;
    int32_t last;
    int lo, hi;  // possible results [lo, hi]
  };
  const Case cases[] = {
      {0, 0, 0, 1, 1},     {5, 0, 1, 1, 1},     // first six floors: one brick, even with nothing left
      {6, 1, 1, 1, 2},     {6, 0, 1, 2, 3},     // 1 / 1 keeps the range, 0 / 1 raises it
      {30, 1, 2, 1, 2},    {30, 0, 0, 2, 3},    // 0.5 keeps it; 0 / 0 raises it
      {31, 1, 3, 3, 3},    {40, 2, 3, 2, 2},    // 1/3 raises, 2/3 keeps
      {51, 3, 0, 2, 3},    {81, 1, 1, 3, 3},    // positive over zero never raises
      {101, 0, 1, 4, 5},   {121, 1, 1, 4, 4},   {151, 1, 1, 4, 5}, {151, 0, 1, 5, 6},
  };
  for (const Case& c : cases) {
    std::map<int, int> seen;
    eng::Random::Seed(7);
    for (int k = 0; k < 300; ++k) {
      Situation(c.index, c.newestBricks, c.last);
      seen[board->GetRandomBrickNum()]++;
    }
    EXPECT_EQ(seen.begin()->first, c.lo) << "floor index " << c.index;
    EXPECT_EQ(seen.rbegin()->first, c.hi) << "floor index " << c.index;
  }
}

TEST_F(BoardGeneration, EveryFloorHasOneExtraBallAndItemsOnlyWhereTheRulesAllow) {
  eng::Random::Seed(99);
  std::map<int32_t, std::map<int32_t, int>> items;  // floor number -> code -> floors carrying it
  const int kRuns = 3000;
  for (int32_t a : {3, 4, 5, 8, 15, 21, 28, 35, 42, 49, 60}) {
    for (int run = 0; run < kRuns; ++run) {
      Situation(a - 1, 1, 1);
      IntRow floor = board->GetFloorList();
      ASSERT_EQ(floor.size(), 7u);
      ASSERT_EQ(Count(floor, 2), 1) << "floor " << a;
      for (int32_t code : {3, 5, 6, 8, 9, 10}) items[a][code] += Count(floor, code) > 0 ? 1 : 0;
    }
  }
  auto rate = [&](int32_t a, int32_t code) { return static_cast<double>(items[a][code]) / kRuns; };
  EXPECT_NEAR(rate(3, 5), 1.0 / 2, 0.04);
  EXPECT_EQ(items[3][6] + items[3][3] + items[3][8] + items[3][9], 0);
  EXPECT_NEAR(rate(4, 6), 1.0 / 3, 0.04);
  EXPECT_EQ(items[4][8] + items[4][9], 0);  // no laser before floor 8
  EXPECT_EQ(rate(5, 3), 1.0);
  EXPECT_EQ(items[5][8] + items[5][9], 0);
  EXPECT_NEAR(rate(8, 6), 1.0 / 3, 0.04);
  EXPECT_NEAR(rate(8, 8), 2.0 / 8, 0.04);
  EXPECT_NEAR(rate(8, 9), 1.0 / 8, 0.03);
  EXPECT_EQ(rate(15, 3), 0.0);  // divisible by 3 first: a double life, never a coin
  EXPECT_EQ(items[60][3], 0);
  for (int32_t a : {21, 28, 35, 42}) EXPECT_EQ(items[a][10], 0) << "floor " << a;
  EXPECT_NEAR(rate(49, 10), 1.0 / 3, 0.04);
}

TEST_F(BoardGeneration, DrawsHappenInTheDocumentedOrder) {
  // Floor 8 (index 7), newest floor with one brick of one: base range [1, 3).
  eng::Random::Seed(2024);
  IntRow expected(7, 0);
  auto take = [&](int32_t code) {
    int c = eng::Random::Range(0, 7);
    while (expected[c] != 0) c = eng::Random::Range(0, 7);
    expected[c] = code;
  };
  int bricks = eng::Random::Range(1, 3);
  for (int b = 0; b < bricks; ++b) take(1);
  take(2);
  if (eng::Random::Range(0, 3) == 0) take(6);
  int s = eng::Random::Range(0, 8);
  if (s == 7) take(9);
  if (s == 1 || s == 4) take(8);

  eng::Random::Seed(2024);
  Situation(7, 1, 1);
  EXPECT_EQ(board->GetFloorList(), expected);
}

TEST_F(BoardGeneration, DoubledBricksFromFloorTwenty) {
  struct Case {
    int32_t index;
    IntRow floor;
    int doubled;
  };
  const Case cases[] = {
      {18, {1, 1, 0, 2, 0, 0, 0}, 0},  // floor 19
      {19, {1, 0, 2, 0, 0, 0, 0}, 1},  // floor 20: one brick, numbered 40
      {49, {1, 1, 1, 2, 0, 0, 0}, 1},  // floor 50: one of three, to 100
      {54, {1, 1, 1, 1, 1, 2, 0}, 2},  // floor 55: two of five, to 110
      {54, {0, 1, 2, 0, 0, 0, 0}, 0},  // floor 55 with one brick: none
      {19, {0, 0, 2, 0, 0, 0, 0}, 0},  // no brick at all
  };
  for (const Case& c : cases) {
    board->mCurrentFloorIndex = c.index;
    IntRow values = board->GetFloorValueList(c.floor);
    const int32_t number = c.index + 1;
    int doubled = 0;
    for (int col = 0; col < 7; ++col) {
      if (values[col] == 2 * number) {
        ++doubled;
        EXPECT_EQ(c.floor[col], 1) << "only bricks double";
      } else {
        EXPECT_EQ(values[col], number);
      }
    }
    EXPECT_EQ(doubled, c.doubled) << "floor index " << c.index;
  }
}

TEST_F(BoardGeneration, AnItemTakesAnEmptyCellOrABrickOfAFullFloor) {
  // Floor 153 with nothing left on the newest floor: the raised range [5, 7) gives 5 or 6 bricks,
  // then the extra ball; a double life then finds an empty cell, or on a full floor takes a brick's.
  int replaced = 0, filledTheGap = 0;
  for (uint32_t s = 1; s <= 400; ++s) {
    eng::Random::Seed(s);
    const int drawn = eng::Random::Range(5, 7);
    eng::Random::Seed(s);
    Situation(152, 0, 1);
    IntRow floor = board->GetFloorList();
    if (Count(floor, 5) == 0) {
      EXPECT_EQ(Count(floor, 1), drawn);
      continue;
    }
    EXPECT_EQ(Count(floor, 0), 0);
    EXPECT_EQ(Count(floor, 1), 5);
    (drawn == 6 ? replaced : filledTheGap) += 1;
  }
  EXPECT_GT(replaced, 30);
  EXPECT_GT(filledTheGap, 30);
}

}  // namespace
