// The level proof: the built-in bot plays every daily level through the real game, headless,
// and the table says how many turns each took and which it could not clear (there must be none).
//   level_proof [--jobs N] [--from ID] [--to ID] [--seed S]   all levels, N processes at once
//   level_proof --level ID [--seed S]                         one level, one line
//   level_proof --level ID --turns T --screenshot FILE        a look at the field during turn T + 1
#include <charconv>
#include <iostream>
#include <string>
#include <thread>

#include "engine/services/DataDir.h"
#include "tools/level_designer/LevelDesigner.h"
#include "tools/level_proof/ProofRun.h"

namespace {

bool ReadInt(const char* text, int& out) {
  const std::string s = text;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

int main(int argc, char** argv) {
  int level = 0, jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  int from = 1, to = leveldesign::kLevelCount, seed = 1, stopAfter = 0;
  std::string screenshot;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--screenshot" && i + 1 < argc) {
      screenshot = argv[++i];
      continue;
    }
    int* target = arg == "--level" ? &level : arg == "--jobs" ? &jobs : arg == "--from" ? &from
                : arg == "--to"    ? &to    : arg == "--seed" ? &seed : arg == "--turns" ? &stopAfter : nullptr;
    if (!target || i + 1 >= argc || !ReadInt(argv[++i], *target)) {
      std::cerr << "usage: level_proof [--jobs N] [--from ID] [--to ID] [--seed S] | --level ID [--seed S] "
                   "[--turns T --screenshot FILE]\n";
      return 2;
    }
  }
  if (level > 0) {
    std::optional<levelproof::LevelOutcome> outcome =
        levelproof::ProveLevel(level, {static_cast<uint32_t>(seed), stopAfter, screenshot});
    if (!outcome) {
      std::cout << "proof: level " << level << " did not finish\n";
      return 1;
    }
    std::cout << levelproof::FormatOutcome(*outcome) << std::endl;
    return outcome->won ? 0 : 1;
  }
  const auto report = levelproof::RunProof(eng::ExecutableDir() / "level_proof", from, to, jobs,
                                           static_cast<uint32_t>(seed));
  std::cout << levelproof::DescribeProof(report);
  return report.NotCleared().empty() ? 0 : 1;
}
