#pragma once
#include <cstdint>
#include <optional>
#include <string>

/// One level of the proof: the whole game started headless, the level opened on the daily
/// challenge screen as the calendar opens it, and the challenge bot playing it to the end.
namespace levelproof {

struct LevelOutcome {
  int levelId = 0;
  bool won = false;
  int turns = 0;
  int score = 0;
  int balls = 0;
};

/// The line a proof run prints for one level: "proof: level L, won|lost, turns T, score S, balls B".
[[nodiscard]] std::string FormatOutcome(const LevelOutcome& outcome);
[[nodiscard]] std::optional<LevelOutcome> ParseOutcome(const std::string& line);

struct ProofOptions {
  uint32_t seed = 1;
  float aimErrorDegrees = 0;  // the bot's aim drawn off by up to this much either way
  int stopAfterTurns = 0;   // more than 0: stop there (for a look at the field), reported as lost
  std::string screenshot;   // the last frame as a PNG, when set
};

/// Plays daily level id `levelId` through the game; nullopt when the level could not be opened
/// or the game ran out of time.
[[nodiscard]] std::optional<LevelOutcome> ProveLevel(int levelId, const ProofOptions& options);

}  // namespace levelproof
