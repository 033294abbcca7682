#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/services/LocalClock.h"

/// The desktop host's command line: the engine's own options plus any the game adds.
namespace eng {

/// An option the game adds (e.g. --autoplay N). `apply` gets the value (empty for a flag) and
/// returns false when the value is bad.
struct ExtraOption {
  std::string name;       // with the dashes: "--autoplay"
  std::string valueName;  // empty: a flag without a value
  std::string help;
  std::function<bool(const std::string& value)> apply;
};

struct HostOptions {
  std::string dataDir;  // empty: the user's data folder
  bool headless = false;
  std::optional<double> seconds;  // quit after this many seconds of frames (whatever the time scale)
  std::optional<uint32_t> seed;
  std::string screenshot;
  std::string inputFile;
  std::string remoteSettingsFile;      // empty: the data folder's copy, else the bundled one
  std::optional<int> adFillPercent;    // the sandbox ad network's fill rate
  std::optional<CivilDate> date;  // the day the local clock shows from start-up on
  int windowWidth = 0;  // 0: the game's own window size; headless, the offscreen picture's size
  int windowHeight = 0;
};

/// Result of reading the command line: go on, or stop with an exit status (help: 0, bad: 2).
struct ParseResult {
  bool run = true;
  int exitCode = 0;
};

ParseResult ParseHostOptions(int argc, const char* const* argv, HostOptions& out,
                             const std::vector<ExtraOption>& extras, std::ostream& usageOut,
                             std::ostream& errorOut);
void PrintUsage(std::ostream& out, const char* program, const std::vector<ExtraOption>& extras);

}  // namespace eng
