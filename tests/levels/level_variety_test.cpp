/*
 * Checks that the 372 shipped daily levels differ enough from one another and grow harder through
 * the year. The variety measure is first tried on small made-up levels, then applied to the
 * shipped ones. Difficulty isn't measured here but read from a table made by a separate tool, so
 * brick totals and floor counts are compared with the shipped levels to show that the table
 * belongs to them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "play/CellCodes.h"
#include "tools/level_designer/LevelVariety.h"
#include "tools/level_proof/LevelDifficulty.h"

using namespace leveldesign;

namespace {

constexpr int kDailyLevels = 372;

// The year as the game ships it.
const YearLevels& ShippedYear() {
  // Read once and shared by the tests. If the read fails the year is empty, which the size checks
  // in the tests then report.
  static const YearLevels year = ReadYearLevels(BRICKVOLLEY_LEVEL_ASSETS).value_or(YearLevels{});
  return year;
}

// Builds one floor per code, with the code in the first cell and the rest empty, so two floors
// have the same shape exactly when their codes are equal.
game::LevelFloors Floors(std::initializer_list<int32_t> firstCells) {
  game::LevelFloors floors;
  for (int32_t cell : firstCells) floors.push_back({cell, 0, 0, 0, 0, 0, 0, 0, 0});
  return floors;
}

TEST(LevelVariety, MeasuresSharedRunsOpeningsAndSameDayLayouts) {
  using namespace game::cell;
  struct Case {
    const char* what;
    std::vector<game::LevelFloors> types;
    int longestRun, openings, sameDay, shapes;
  };
  // In the second case the three shared floors start at different heights, so the run is 3 but the
  // openings still differ. In the third only the fourth floor differs and the levels count as one
  // opening, so an opening covers no more than three floors. The shapes are the distinct codes:
  // five in both of these cases.
  const Case cases[] = {
      {"nothing shared", {Floors({kBrick, kAddBall, kAddCoin}), Floors({kFaker, kDoubleLife, kRowLaser})}, 0, 2, 0, 6},
      {"a run of three in the middle",
       {Floors({kFaker, kBrick, kAddBall, kAddCoin}), Floors({kBrick, kAddBall, kAddCoin, kRowLaser})}, 3, 2, 0, 5},
      {"the same opening", {Floors({kBrick, kAddBall, kAddCoin, kFaker}), Floors({kBrick, kAddBall, kAddCoin, kRowLaser})}, 3, 1, 0, 5},
  };
  for (const Case& c : cases) {
    YearLevels year;
    year.types = c.types;
    for (const auto& floors : c.types) year.values.push_back(floors);
    const VarietyReport report = MeasureVariety(year);
    EXPECT_EQ(report.longestSharedRun, c.longestRun) << c.what;
    EXPECT_EQ(report.distinctOpenings, c.openings) << c.what;
    EXPECT_EQ(report.sameDaySameLayout, c.sameDay) << c.what;
    EXPECT_EQ(report.distinctFloorShapes, c.shapes) << c.what;
  }
  // Level 1 and level 32 are the 1st of two months.
  YearLevels year;
  // Levels 2 to 31 get their own number in the second floor, while level 32 gets a second brick
  // like level 1. Just one pair therefore shares both its day and its layout.
  for (int id = 1; id <= 32; ++id) year.types.push_back(Floors({kBrick, id == 32 ? kBrick : id}));
  year.values = year.types;
  EXPECT_EQ(MeasureVariety(year).sameDaySameLayout, 1);
}

TEST(ShippedLevelVariety, EveryLevelReadsAsItsOwn) {
  const YearLevels& year = ShippedYear();
  ASSERT_EQ(year.types.size(), static_cast<std::size_t>(kDailyLevels));
  const VarietyReport report = MeasureVariety(year);
  EXPECT_GE(report.distinctFloorShapes, 2000);
  // Levels may have up to three floors in a row in common, but not as their openings, which must
  // all be different.
  EXPECT_LE(report.longestSharedRun, 3) << "levels " << report.longestSharedRunPair.first << " and "
                                        << report.longestSharedRunPair.second;
  EXPECT_EQ(report.distinctOpenings, kDailyLevels);
  EXPECT_EQ(report.sameDaySameLayout, 0);
  for (std::size_t m = 0; m < report.piecesByMonth.size(); ++m)
    for (int k = 0; k < kPieceKinds; ++k)
      EXPECT_TRUE(report.piecesByMonth[m][static_cast<std::size_t>(k)]) << "month " << m + 1 << " has no " << PieceKindName(k);
}

// Takes a copy because it sorts. For an even count it returns the upper of the two middle values,
// so 1, 2, 3, 4 gives 3; an empty list gives zero.
template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? T{} : values[values.size() / 2];
}

TEST(ShippedLevelDifficulty, TheMeasuredTableIsOfTheseLevelsAndEveryLevelIsWinnable) {
  const auto table = levelproof::ReadDifficultyCsv(BRICKVOLLEY_DIFFICULTY_TABLE);
  ASSERT_TRUE(table) << "run level_proof --difficulty --write " << BRICKVOLLEY_DIFFICULTY_TABLE;
  ASSERT_EQ(table->size(), static_cast<std::size_t>(kDailyLevels));
  const VarietyReport variety = MeasureVariety(ShippedYear());
  for (const levelproof::LevelDifficulty& d : *table) {
    const std::size_t i = static_cast<std::size_t>(d.levelId - 1);
    // This also catches a level id of 0, because 0 - 1 becomes a huge unsigned index. It has to
    // stop the test, as the lines below index with i.
    ASSERT_LT(i, variety.brickTotals.size());
    // A table measured on other levels is stale: the proof must be run again.
    EXPECT_EQ(d.brickTotal, variety.brickTotals[i]) << "level " << d.levelId;
    EXPECT_EQ(static_cast<std::size_t>(d.floors), ShippedYear().types[i].size()) << "level " << d.levelId;
    EXPECT_TRUE(d.steadyWon) << "level " << d.levelId;
    // A win share means little over a handful of runs, so a minimum number is required before the
    // 30 percent below is judged.
    EXPECT_GE(d.runs, levelproof::kUnsteadyRuns) << "level " << d.levelId;
    EXPECT_GE(d.WinShare(), 0.3) << "level " << d.levelId;
  }
}

TEST(ShippedLevelDifficulty, TheYearClimbsAndEachMonthRampsUp) {
  const auto table = levelproof::ReadDifficultyCsv(BRICKVOLLEY_DIFFICULTY_TABLE);
  ASSERT_TRUE(table);
  ASSERT_FALSE(table->empty());
  std::array<std::vector<double>, 4> difficultyByQuarter;
  std::array<std::vector<long>, 4> totalByQuarter;
  std::map<int, std::vector<double>> firstWeek, lastWeek;
  for (const levelproof::LevelDifficulty& d : *table) {
    // Months 1 to 3 give quarter 0 and months 10 to 12 give quarter 3.
    const std::size_t q = static_cast<std::size_t>((d.month - 1) / 3);
    difficultyByQuarter[q].push_back(d.difficulty);
    totalByQuarter[q].push_back(d.brickTotal);
    if (d.day <= 7) firstWeek[d.month].push_back(d.difficulty);
    // Days 25 to 31 are seven days, as many as in the first week.
    if (d.day >= 25) lastWeek[d.month].push_back(d.difficulty);
  }
  // Whole numbers, so the product is taken before the division: 101 * 3 / 2 is 151, while 3 / 2 on
  // its own would be 1.
  EXPECT_GE(Median(totalByQuarter[3]), Median(totalByQuarter[0]) * 3 / 2);
  EXPECT_GE(Median(difficultyByQuarter[3]), Median(difficultyByQuarter[0]) * 1.25);
  for (int month = 1; month <= 12; ++month)
    EXPECT_GT(Median(lastWeek[month]), Median(firstWeek[month])) << "month " << month;
  const levelproof::LevelDifficulty& first = table->front();
  // Level 1 must be the first row, since it is the measure for the rest: every other level needs
  // strictly more bricks and a higher difficulty.
  ASSERT_EQ(first.levelId, 1);
  for (const levelproof::LevelDifficulty& d : *table) {
    if (d.levelId == 1) continue;
    EXPECT_LT(first.brickTotal, d.brickTotal) << "level " << d.levelId;
    EXPECT_LT(first.difficulty, d.difficulty) << "level " << d.levelId;
  }
}

}  // namespace
