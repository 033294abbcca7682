/*
 * Turns bot runs into one difficulty figure per level and handles the resulting table.
 * MeasureDifficulty queues a steady run followed by the unsteady ones for each level, lets RunJobs
 * play them, and cuts the outcomes back into levels by position for MeasureLevel.
 * WriteDifficultyCsv and ReadDifficultyCsv share one header and one column order, so a change to
 * either side must be made in both. The monthly report works on a table from either source.
 */
#include "tools/level_proof/LevelDifficulty.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "play/CellCodes.h"
#include "levels/DataCalendar.h"
#include "tools/level_designer/LevelDesigner.h"

namespace levelproof {

namespace {

// ReadDifficultyCsv compares this text exactly, so changing a column makes files written earlier
// unreadable.
constexpr const char* kHeader =
    "level_id,month,day,floors,brick_total,steady_won,steady_turns,runs,wins,mean_turns,difficulty";

// Adds up the values of the cells that BrickTemplateOf answers with 0 or more; a number on any
// other cell is left out. The values must have the same shape as the types.
long BrickTotal(const leveldesign::DesignedLevel& level) {
  long total = 0;
  for (std::size_t f = 0; f < level.types.size(); ++f)
    for (std::size_t c = 0; c < level.types[f].size(); ++c)
      if (game::cell::BrickTemplateOf(level.types[f][c]) >= 0) total += level.values[f][c];
  return total;
}

// Sorts its own copy. With an even count it takes the upper of the two middle values, so 1, 2, 3,
// 4 gives 3. An empty list gives zero.
template <typename T>
T Median(std::vector<T> values) {
  if (values.empty()) return T{};
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

LevelDifficulty MeasureLevel(int levelId, const LevelOutcome& steady, const std::vector<LevelOutcome>& unsteady) {
  LevelDifficulty d;
  d.levelId = levelId;
  const leveldesign::LevelDate date = leveldesign::LevelDateOf(levelId);
  d.month = date.month;
  d.day = date.day;
  // The outcomes carry only results, so the floors and bricks come from designing the level again.
  const leveldesign::DesignedLevel designed = leveldesign::DesignLevel(date.month, date.day);
  d.floors = static_cast<int>(designed.types.size());
  d.brickTotal = BrickTotal(designed);
  d.steadyWon = steady.won;
  d.steadyTurns = steady.turns;
  d.runs = static_cast<int>(unsteady.size());
  long turns = 0;
  for (const LevelOutcome& o : unsteady) {
    // Turns of lost runs are left out, since they do not tell how long clearing the level takes.
    if (!o.won) continue;
    ++d.wins;
    turns += o.turns;
  }
  // Without a win there is no mean, so the floor count takes its place and the level reads 100
  // plus its floors.
  d.meanTurns = d.wins > 0 ? static_cast<double>(turns) / d.wins : d.floors;
  // Rounded to one decimal. With 17 wins in 20 runs and 400 turns over those wins, 15 % lost plus
  // 23.53 turns gives 38.5.
  d.difficulty = std::round(10 * (100.0 * (1.0 - d.WinShare()) + d.meanTurns)) / 10;
  return d;
}

std::vector<LevelDifficulty> MeasureDifficulty(const std::filesystem::path& proofProgram, int first, int last, int runs,
                                               int processes) {
  // The extra one is the steady run that leads each level's group.
  const int perLevel = runs + 1;
  std::vector<ProofJob> jobs;
  for (int id = first; id <= last; ++id) {
    // The steady run has no aim error. The unsteady runs use seeds 1 to `runs`, the same for every
    // level, so levels are compared under equal conditions.
    jobs.push_back({id, 1, 0});
    for (int r = 1; r <= runs; ++r) jobs.push_back({id, static_cast<uint32_t>(r), kUnsteadyAimDegrees});
  }
  const std::vector<LevelOutcome> outcomes = RunJobs(proofProgram, jobs, processes);
  std::vector<LevelDifficulty> table;
  for (int id = first; id <= last; ++id) {
    // Relies on RunJobs returning one outcome per job in job order. With 20 runs and `first` at
    // 10, level 12 starts at position 42.
    const auto begin = outcomes.begin() + static_cast<long>(id - first) * perLevel;
    table.push_back(MeasureLevel(id, *begin, std::vector<LevelOutcome>(begin + 1, begin + perLevel)));
  }
  return table;
}

std::string WriteDifficultyCsv(const std::vector<LevelDifficulty>& table) {
  std::ostringstream out;
  // Two decimals apply to the mean and the difficulty only. A mean of 23.529 comes back as 23.53,
  // while the difficulty already has a single decimal and loses nothing.
  out << kHeader << "\n" << std::fixed << std::setprecision(2);
  for (const LevelDifficulty& d : table)
    out << d.levelId << "," << d.month << "," << d.day << "," << d.floors << "," << d.brickTotal << ","
        << (d.steadyWon ? 1 : 0) << "," << d.steadyTurns << "," << d.runs << "," << d.wins << "," << d.meanTurns
        << "," << d.difficulty << "\n";
  return out.str();
}

std::optional<std::vector<LevelDifficulty>> ReadDifficultyCsv(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  // A file that cannot be opened also fails here. A header with no rows after it is valid and
  // gives an empty table.
  if (!std::getline(in, line) || line != kHeader) return std::nullopt;
  std::vector<LevelDifficulty> table;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    LevelDifficulty d;
    int steadyWon = 0;
    char c[10];
    // The separators are read as characters and checked together afterwards. A day written as 3.5
    // is caught this way: the 3 is read and the dot lands where a comma belongs.
    if (!(fields >> d.levelId >> c[0] >> d.month >> c[1] >> d.day >> c[2] >> d.floors >> c[3] >> d.brickTotal >> c[4] >>
          steadyWon >> c[5] >> d.steadyTurns >> c[6] >> d.runs >> c[7] >> d.wins >> c[8] >> d.meanTurns >> c[9] >>
          d.difficulty) ||
        std::any_of(std::begin(c), std::end(c), [](char s) { return s != ','; }))
      return std::nullopt;
    d.steadyWon = steadyWon != 0;
    table.push_back(d);
  }
  return table;
}

std::string DescribeDifficultyByMonth(const std::vector<LevelDifficulty>& table) {
  std::ostringstream out;
  // The run count is taken from the first row and stands for the whole table.
  out << "difficulty (lost runs in % + turns a won run needs) by day; " << (table.empty() ? 0 : table.front().runs)
      << " runs a level, aim off by up to "
      << kUnsteadyAimDegrees << " degrees\nmonth";
  for (int day = 1; day <= game::kDaysPerMonthSlot; ++day) out << std::setw(4) << day;
  out << "\n";
  for (int month = 1; month <= 12; ++month) {
    out << std::setw(5) << month;
    for (int day = 1; day <= game::kDaysPerMonthSlot; ++day) {
      // Searching by date makes the order of the table unimportant and lets a partial table print,
      // with a dash for each day it lacks.
      auto it = std::find_if(table.begin(), table.end(),
                             [&](const LevelDifficulty& d) { return d.month == month && d.day == day; });
      if (it == table.end()) out << std::setw(4) << "-";
      else out << std::setw(4) << std::lround(it->difficulty);
    }
    out << "\n";
  }
  out << std::fixed << std::setprecision(1) << "\nmonth  gentlest  median  hardest  lowest win share  median brick total  steady bot cleared\n";
  for (int month = 1; month <= 12; ++month) {
    std::vector<double> difficulty;
    std::vector<long> totals;
    // A share cannot be higher than 1, so the first level of the month always replaces or equals
    // it.
    double lowestShare = 1;
    int cleared = 0, levels = 0;
    for (const LevelDifficulty& d : table) {
      if (d.month != month) continue;
      difficulty.push_back(d.difficulty);
      totals.push_back(d.brickTotal);
      lowestShare = std::min(lowestShare, d.WinShare());
      cleared += d.steadyWon ? 1 : 0;
      ++levels;
    }
    // Leaves out months without levels, which also keeps the minimum and maximum below from being
    // taken of an empty list.
    if (levels == 0) continue;
    out << std::setw(5) << month << std::setw(10) << *std::min_element(difficulty.begin(), difficulty.end())
        << std::setw(8) << Median(difficulty) << std::setw(9) << *std::max_element(difficulty.begin(), difficulty.end())
        << std::setw(17) << std::lround(lowestShare * 100) << " %" << std::setw(20) << Median(totals) << std::setw(13)
        << cleared << " of " << levels << "\n";
  }
  return out.str();
}

}  // namespace levelproof
