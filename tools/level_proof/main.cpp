// The level proof: the built-in bot plays every daily level through the real game, headless,
// and the table says how many turns each took and which it could not clear (there must be none).
//   level_proof [--jobs N] [--from ID] [--to ID] [--seed S]   all levels, N processes at once (default 4)
//   level_proof --level ID [--seed S] [--aim-error D]          one level, one line
//   level_proof --level ID --turns T --screenshot FILE        a look at the field during turn T + 1
//   level_proof --difficulty [--jobs N] [--from ID] [--to ID] [--runs R] [--write FILE]
//                                                             every level once steady and R times with an
//                                                             unsteady aim; the difficulty table by month
//   level_proof --table FILE                                  the difficulty table by month of a written table
#include <charconv>
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/services/DataDir.h"
#include "tools/level_designer/LevelDesigner.h"
#include "tools/level_proof/LevelDifficulty.h"
#include "tools/level_proof/ProofRun.h"

namespace {

constexpr int kDefaultProcesses = 4;  // the machine is shared: a few levels at once

bool ReadInt(const char* text, int& out) {
  const std::string s = text;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool ReadFloat(const char* text, float& out) {
  const std::string s = text;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

int Usage() {
  std::cerr << "usage: level_proof [--jobs N] [--from ID] [--to ID] [--seed S] | --level ID [--seed S] [--aim-error D] "
               "[--turns T --screenshot FILE] | --difficulty [--jobs N] [--from ID] [--to ID] [--runs R] [--write FILE] "
               "| --table FILE\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int level = 0, jobs = kDefaultProcesses, runs = levelproof::kUnsteadyRuns;
  int from = 1, to = leveldesign::kLevelCount, seed = 1, stopAfter = 0;
  float aimError = 0;
  bool difficulty = false;
  std::string screenshot, write, table;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--difficulty") {
      difficulty = true;
      continue;
    }
    std::string* text = arg == "--screenshot" ? &screenshot : arg == "--write" ? &write : arg == "--table" ? &table : nullptr;
    if (text && i + 1 < argc) {
      *text = argv[++i];
      continue;
    }
    if (arg == "--aim-error" && i + 1 < argc && ReadFloat(argv[i + 1], aimError)) {
      ++i;
      continue;
    }
    int* target = arg == "--level" ? &level : arg == "--jobs" ? &jobs : arg == "--from" ? &from
                : arg == "--to"    ? &to    : arg == "--seed" ? &seed : arg == "--turns" ? &stopAfter
                : arg == "--runs"  ? &runs  : nullptr;
    if (!target || i + 1 >= argc || !ReadInt(argv[++i], *target)) return Usage();
  }
  if (!table.empty()) {
    const auto read = levelproof::ReadDifficultyCsv(table);
    if (!read) {
      std::cerr << "level_proof: cannot read the difficulty table " << table << "\n";
      return 1;
    }
    std::cout << levelproof::DescribeDifficultyByMonth(*read);
    return 0;
  }
  if (level > 0) {
    std::optional<levelproof::LevelOutcome> outcome =
        levelproof::ProveLevel(level, {static_cast<uint32_t>(seed), aimError, stopAfter, screenshot});
    if (!outcome) {
      std::cout << "proof: level " << level << " did not finish\n";
      return 1;
    }
    std::cout << levelproof::FormatOutcome(*outcome) << std::endl;
    return outcome->won ? 0 : 1;
  }
  const std::filesystem::path self = eng::ExecutableDir() / "level_proof";
  if (difficulty) {
    const auto start = std::chrono::steady_clock::now();
    const auto measured = levelproof::MeasureDifficulty(self, from, to, std::max(1, runs), jobs);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << levelproof::DescribeDifficultyByMonth(measured);
    int steadyLost = 0;
    for (const auto& d : measured) steadyLost += d.steadyWon ? 0 : 1;
    std::cout << measured.size() * static_cast<std::size_t>(runs + 1) << " runs in " << static_cast<int>(seconds)
              << " s over " << jobs << " processes; steady bot lost " << steadyLost << " levels\n";
    if (!write.empty()) {
      std::ofstream out(write, std::ios::binary | std::ios::trunc);
      out << levelproof::WriteDifficultyCsv(measured);
      if (!out) {
        std::cerr << "level_proof: cannot write " << write << "\n";
        return 1;
      }
    }
    return steadyLost == 0 ? 0 : 1;
  }
  const auto report = levelproof::RunProof(self, from, to, jobs, static_cast<uint32_t>(seed));
  std::cout << levelproof::DescribeProof(report);
  return report.NotCleared().empty() ? 0 : 1;
}
