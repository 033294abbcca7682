// The whole level proof as a benchmark: every daily level played by the bot through the game,
// headless, one process per level over every core; prints the wall time beside the goal.
//   build/level_proof_bench [--jobs N]
#include <charconv>
#include <cstring>
#include <iostream>
#include <thread>

#include "engine/services/DataDir.h"
#include "tools/level_designer/LevelDesigner.h"
#include "tools/level_proof/ProofRun.h"

namespace {
constexpr double kGoalSeconds = 120;
}

int main(int argc, char** argv) {
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (argc == 3 && std::strcmp(argv[1], "--jobs") == 0) {
    auto [p, ec] = std::from_chars(argv[2], argv[2] + std::strlen(argv[2]), jobs);
    if (ec != std::errc() || jobs < 1) {
      std::cerr << "usage: level_proof_bench [--jobs N]\n";
      return 2;
    }
  }
  const auto report =
      levelproof::RunProof(eng::ExecutableDir() / "level_proof", 1, leveldesign::kLevelCount, jobs, 1);
  std::cout << levelproof::SummarizeProof(report);
  std::cout << "level proof wall time: " << report.wallSeconds << " s (goal under " << kGoalSeconds << " s), "
            << (report.wallSeconds < kGoalSeconds ? "within" : "OVER") << " the goal\n";
  return report.NotCleared().empty() ? 0 : 1;
}
