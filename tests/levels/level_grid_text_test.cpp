/*
 * Checks the text form of a level grid, where semicolons part the cells of a floor and commas part
 * the floors, and the pairing of a type text with a value text into one layout. Tables of cases
 * feed two parameterised fixtures, while plain tests cover the size limits, the round trip and the
 * floor order. Tests that provoke errors switch the log's stderr output off and on again around
 * their checks, and the two parameterised ones read the logged lines through a LogCapture instead.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/services/LogCapture.h"
#include "levels/LevelGridText.h"
#include "levels/LevelLayout.h"

using namespace game;

namespace {

struct GridCase {
  std::string text;
  std::optional<LevelFloors> floors;  // nullopt: malformed
};
// Readable names in the test list: the text, not the case's bytes.
void PrintTo(const GridCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class LevelGridTextTest : public testing::TestWithParam<GridCase> {};

TEST_P(LevelGridTextTest, DecodesOrRejectsWithAnErrorLine) {
  eng::Log::SetStderrEnabled(false);
  eng::LogCapture log;
  const GridCase& c = GetParam();
  std::optional<LevelFloors> decoded = DecodeLevelGridText(c.text);
  EXPECT_EQ(decoded, c.floors) << c.text;
  // A refusal must log exactly one error and a success none, so a text that holds no floors stays
  // distinct from a malformed one.
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), c.floors ? 0u : 1u) << c.text;
  eng::Log::SetStderrEnabled(true);
}

// Empty floors are dropped: "1;2;3,,4;5," gives two floors, and ",," gives none without being an
// error. An empty cell is not forgiven, so "1;;2", "1;2;" and ";1" all fail. The lowest int32 is
// spelled -2147483647 - 1 because 2147483648 alone does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Texts, LevelGridTextTest,
    testing::Values(GridCase{"1;0;-1,2;3", LevelFloors{{1, 0, -1}, {2, 3}}},
                    GridCase{"1;2;3,,4;5,", LevelFloors{{1, 2, 3}, {4, 5}}},
                    GridCase{",,", LevelFloors{}}, GridCase{"", LevelFloors{}},
                    GridCase{"+7;-0;2147483647;-2147483648", LevelFloors{{7, 0, 2147483647, -2147483647 - 1}}},
                    GridCase{"1;;2", std::nullopt}, GridCase{"1;2;", std::nullopt}, GridCase{";1", std::nullopt},
                    GridCase{"1;x", std::nullopt}, GridCase{"1; 2", std::nullopt}, GridCase{"1.5", std::nullopt},
                    GridCase{"2147483648", std::nullopt}, GridCase{"+-3", std::nullopt}, GridCase{"+", std::nullopt},
                    GridCase{"1\r", std::nullopt}));

TEST(LevelGridTextBounds, TooManyFloorsOrCellsOrBytesAreMalformedNotAllocated) {
  eng::Log::SetStderrEnabled(false);
  std::string cells = "1";
  // The text starts with one cell and the loop adds kMaxFloorCells - 1 more, so it sits exactly on
  // the limit and one further cell must tip it over.
  for (std::size_t i = 1; i < kMaxFloorCells; ++i) cells += ";1";
  EXPECT_TRUE(DecodeLevelGridText(cells));
  EXPECT_FALSE(DecodeLevelGridText(cells + ";1"));
  std::string floors;
  // The <= makes one floor more than the limit; the comma after the last one adds no floor of its
  // own.
  for (std::size_t i = 0; i <= kMaxLevelFloors; ++i) floors += "1,";
  EXPECT_FALSE(DecodeLevelGridText(floors));
  // Commas alone decode to no floors, so neither the floor nor the cell limit can refuse this
  // text, only the byte limit.
  EXPECT_FALSE(DecodeLevelGridText(std::string(kMaxGridTextBytes + 1, ',')));
  eng::Log::SetStderrEnabled(true);
}

TEST(LevelGridTextEncode, EncodingDecodesBackToTheSameFloors) {
  const LevelFloors floors{{1, -4, 0, 3}, {12}, {0, 0}};
  EXPECT_EQ(EncodeLevelGridText(floors), "1;-4;0;3,12,0;0");
  EXPECT_EQ(DecodeLevelGridText(EncodeLevelGridText(floors)), floors);
}

struct LayoutCase {
  const char* what;
  std::string types, values;
  bool playable;
};
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.what; }

class LevelLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(LevelLayoutTest, PairsTheTwoTextsOrSaysTheLevelCannotBePlayed) {
  eng::Log::SetStderrEnabled(false);
  eng::LogCapture log;
  const LayoutCase& c = GetParam();
  std::optional<LevelLayout> layout = DecodeLevel(DataLevel(42, c.types, c.values));
  EXPECT_EQ(layout.has_value(), c.playable) << c.what;
  if (!c.playable) {
    ASSERT_FALSE(log.Lines().empty());
    // Only the last line is checked, as a text that fails to decode may log its own error first.
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(log.Lines().back().text.rfind("Level 42 cannot be played: ", 0), 0u) << log.Lines().back().text;
  }
  eng::Log::SetStderrEnabled(true);
}

// The field is nine cells wide: nine pass and ten fail, even though the tenth case's first nine
// cells are empty. In the last case the first floor fits and the second does not, so checking
// floor 0 alone would let it through. "," decodes, yet to no floor, and that is not playable
// either.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelLayoutTest,
    testing::Values(LayoutCase{"paired", "1;2;0,-1;1", "5;0;0,7;9", true},
                    LayoutCase{"types do not decode", "1;;2", "1;1;1", false},
                    LayoutCase{"values do not decode", "1;1", "1;a", false},
                    LayoutCase{"no floor", ",", ",", false},
                    LayoutCase{"fewer value floors", "1,1", "3", false},
                    LayoutCase{"fewer value cells", "1;1;1", "3;3", false},
                    LayoutCase{"brick number too large", "1", "1000000", false},
                    LayoutCase{"brick number too small", "1", "-1000000", false},
                    LayoutCase{"a floor as wide as the field", "1;0;0;0;0;0;0;0;1", "5;0;0;0;0;0;0;0;5", true},
                    LayoutCase{"a floor one cell wider than the field", "0;0;0;0;0;0;0;0;0;1",
                               "0;0;0;0;0;0;0;0;0;5", false},
                    LayoutCase{"a later floor wider than the field", "1,1;1;1;1;1;1;1;1;1;1;1;1",
                               "5,5;5;5;5;5;5;5;5;5;5;5;5", false}));

TEST(LevelLayoutDecode, KeepsTheFloorsInTextOrder) {
  std::optional<LevelLayout> layout = DecodeLevel(DataLevel(1, "1;0,-2;3", "4;0,6;0"));
  ASSERT_TRUE(layout);
  // Both grids share their indices: type -2 at floor 1, cell 0 goes with value 6 at the same
  // place.
  EXPECT_EQ(layout->brickTypes, (LevelFloors{{1, 0}, {-2, 3}}));
  EXPECT_EQ(layout->brickValues, (LevelFloors{{4, 0}, {6, 0}}));
}

}  // namespace
