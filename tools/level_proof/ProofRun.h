#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/level_proof/ProofLevel.h"

/// The whole level proof: every level played in its own process ("level_proof --level ID"), as
/// many at once as asked, and the table of what the bot needed.
namespace levelproof {

struct ProofReport {
  std::vector<LevelOutcome> outcomes;  // in level id order; a level whose run failed reads as lost
  double wallSeconds = 0;
  int jobs = 0;
  [[nodiscard]] int Cleared() const;
  [[nodiscard]] std::vector<int> NotCleared() const;
};

/// Runs `proofProgram --level ID --seed S` for ids `first` to `last` over `jobs` processes.
[[nodiscard]] ProofReport RunProof(const std::filesystem::path& proofProgram, int first, int last, int jobs,
                                   uint32_t seed);

/// One run of a level: its id, the bot's seed and how far off its aim may be.
struct ProofJob {
  int levelId = 0;
  uint32_t seed = 1;
  float aimErrorDegrees = 0;
};

/// Runs every job as `proofProgram --level ID --seed S --aim-error E` over `processes` processes
/// at once; the outcomes in job order, a run that failed read as lost.
[[nodiscard]] std::vector<LevelOutcome> RunJobs(const std::filesystem::path& proofProgram,
                                                const std::vector<ProofJob>& jobs, int processes);

/// The table: one line per level (id, date, floors, turns, result), then the summary.
[[nodiscard]] std::string DescribeProof(const ProofReport& report);
/// The summary alone: levels cleared, turns (fewest, median, most), the levels not cleared, wall time.
[[nodiscard]] std::string SummarizeProof(const ProofReport& report);

}  // namespace levelproof
