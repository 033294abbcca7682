#pragma once
#include <string>
#include <vector>

#include "levels/DataCalendar.h"
#include "levels/LevelGridText.h"

/// The level designer: one daily challenge level for every daily level id (day + 31 x (month - 1),
/// 1 to 372): the day's number and the month's pictures among courses of many kinds, each placed,
/// sized and dressed for that level alone, so that no two levels open alike or share more than a
/// few floors in a row; brick numbers that ramp up through each month and climb through the
/// year, 1 January the gentlest.
namespace leveldesign {

inline constexpr int kLevelCount = game::kDailyLevelCount;

/// The month (1 to 12) and day (1 to 31) of daily level id `levelId`: game::DailyLevelId read backwards.
struct LevelDate {
  int month = 0, day = 0;
};
[[nodiscard]] constexpr LevelDate LevelDateOf(int levelId) {
  return {(levelId - 1) / game::kDaysPerMonthSlot + 1, (levelId - 1) % game::kDaysPerMonthSlot + 1};
}

struct DesignedLevel {
  int levelId = 0;
  int month = 0, day = 0;
  int difficulty = 0;  // meant hardness, 0 (1 January) to 100 (31 December)
  std::vector<std::string> motifs;  // bottom first
  game::LevelFloors types;   // cell codes, floor 0 first
  game::LevelFloors values;  // brick numbers, floor 0 first
};

/// The level of `month` (1 to 12) and `day` (1 to 31): always the same for the same day.
[[nodiscard]] DesignedLevel DesignLevel(int month, int day);
/// All 372 levels, in level id order. The year is designed as one (each level drawn until it
/// shares nothing with the levels before it), once per process.
[[nodiscard]] std::vector<DesignedLevel> DesignYear();
[[nodiscard]] const std::vector<DesignedLevel>& DesignYearOnce();

/// The three level assets' texts: config lines "id,month,day,floors,difficulty", and the type and
/// value lines as level grid text, one level per line.
struct LevelCsv {
  std::string config, types, values;
};
[[nodiscard]] LevelCsv WriteLevelCsv(const std::vector<DesignedLevel>& levels);

/// The table the tool prints: one line per level with its floors, bricks, pick-ups and motifs.
[[nodiscard]] std::string DescribeLevels(const std::vector<DesignedLevel>& levels);

}  // namespace leveldesign
