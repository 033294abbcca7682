#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "levels/LevelGridText.h"

/// How the year's daily levels read to a player who plays them day after day: how many distinct
/// floor shapes there are, how long a run of floors two levels share, how many ways the levels
/// open, which pieces each month uses, and how the brick totals climb through the year.
namespace leveldesign {

/// One year of levels as the assets hold them, level id order (index = id - 1).
struct YearLevels {
  std::vector<game::LevelFloors> types, values;
};

/// The year read from the three level assets in `assetDir`; nullopt when one is missing or a
/// line is malformed.
[[nodiscard]] std::optional<YearLevels> ReadYearLevels(const std::filesystem::path& assetDir);

/// The kinds of piece a month is checked for: the square brick, each of the four triangles,
/// the three lasers, the faker, the double life, the coin and the extra ball.
inline constexpr int kPieceKinds = 12;
[[nodiscard]] const char* PieceKindName(int kind);

struct LevelPair {
  int first = 0, second = 0;  // level ids
};

struct VarietyReport {
  int levels = 0;
  int floors = 0;
  int distinctFloorShapes = 0;      // distinct floors by cell codes alone
  int longestSharedRun = 0;         // most consecutive floor shapes any two levels have in common
  LevelPair longestSharedRunPair;
  int distinctFirstFloors = 0;
  int levelsWithASharedFirstFloor = 0;
  int distinctOpenings = 0;         // distinct first three floors
  int sameDaySameLayout = 0;        // pairs of levels of one day of two months with the same codes
  std::vector<std::array<bool, kPieceKinds>> piecesByMonth;  // month 1 to 12 at index 0 to 11
  std::vector<long> brickTotals;                             // per level, id order
  std::array<long, 4> medianTotalByQuarter{};
};

[[nodiscard]] VarietyReport MeasureVariety(const YearLevels& year);
/// The report as the tool prints it.
[[nodiscard]] std::string DescribeVariety(const VarietyReport& report);

}  // namespace leveldesign
