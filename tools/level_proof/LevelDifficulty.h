#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/level_proof/ProofRun.h"

/// A level's difficulty as the bot meets it: played once with its steady aim (it must clear it)
/// and many times with a player's unsteady hand, counting the share of runs won and the turns a
/// won run needs. The year's table is written once by the proof and read by the checks.
namespace levelproof {

/// How far off the unsteady bot's aim may be, either way, and how many runs make a measure.
inline constexpr float kUnsteadyAimDegrees = 4;
inline constexpr int kUnsteadyRuns = 20;

struct LevelDifficulty {
  int levelId = 0, month = 0, day = 0, floors = 0;
  long brickTotal = 0;
  bool steadyWon = false;
  int steadyTurns = 0;
  int runs = 0, wins = 0;
  double meanTurns = 0;  // over the won runs
  /// The share of unsteady runs lost, in percent, plus the turns a won run needs on average:
  /// a level that is lost more often, or that takes longer to clear, reads harder.
  double difficulty = 0;
  [[nodiscard]] double WinShare() const { return runs > 0 ? static_cast<double>(wins) / runs : 0; }
};

/// The measure of one level from its steady run and its unsteady runs.
[[nodiscard]] LevelDifficulty MeasureLevel(int levelId, const LevelOutcome& steady,
                                           const std::vector<LevelOutcome>& unsteady);

/// Plays levels `first` to `last`, `runs` unsteady runs each, over `processes` processes.
[[nodiscard]] std::vector<LevelDifficulty> MeasureDifficulty(const std::filesystem::path& proofProgram, int first,
                                                             int last, int runs, int processes);

/// The table as a CSV text with a header line, and read back (nullopt when malformed).
[[nodiscard]] std::string WriteDifficultyCsv(const std::vector<LevelDifficulty>& table);
[[nodiscard]] std::optional<std::vector<LevelDifficulty>> ReadDifficultyCsv(const std::filesystem::path& file);

/// The table by month: the difficulty of every day, a month to a line, then each month's
/// gentlest, median and hardest level, its lowest win share and its median brick total.
[[nodiscard]] std::string DescribeDifficultyByMonth(const std::vector<LevelDifficulty>& table);

}  // namespace levelproof
