#pragma once
#include <string>
#include <vector>

#include "levels/DataCalendar.h"
#include "levels/LevelGridText.h"

/// The level designer: one daily challenge level for every daily level id (day + 31 x (month - 1),
/// 1 to 372), stacked from the picture book's motifs, with pick-ups placed where they serve and
/// brick numbers that rise through each month, day 1 the easiest.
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
  int difficulty = 0;  // 0 (day 1) to 100 (day 31)
  std::vector<std::string> motifs;  // bottom first
  game::LevelFloors types;   // cell codes, floor 0 first
  game::LevelFloors values;  // brick numbers, floor 0 first
};

/// The level of `month` (1 to 12) and `day` (1 to 31): always the same for the same day.
[[nodiscard]] DesignedLevel DesignLevel(int month, int day);
/// All 372 levels, in level id order.
[[nodiscard]] std::vector<DesignedLevel> DesignYear();

/// The three level assets' texts: config lines "id,month,day,floors,difficulty", and the type and
/// value lines as level grid text, one level per line.
struct LevelCsv {
  std::string config, types, values;
};
[[nodiscard]] LevelCsv WriteLevelCsv(const std::vector<DesignedLevel>& levels);

/// The table the tool prints: one line per level with its floors, bricks, pick-ups and motifs.
[[nodiscard]] std::string DescribeLevels(const std::vector<DesignedLevel>& levels);

}  // namespace leveldesign
