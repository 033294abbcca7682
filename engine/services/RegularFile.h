#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

/// The one way the game reads a whole file it keeps or is given (saves, settings, scripts, assets): only a
/// regular file is read, opened without blocking so that a FIFO or a device in its place never holds the
/// game, and only up to a size of the caller's choosing, so that a huge file is refused before it is read.
namespace eng {

struct FileRead {
  enum class Outcome { Read, Missing, NotRegular, TooLarge, Failed };

  Outcome outcome = Outcome::Missing;
  std::string text;  // the whole file when Read
  std::string why;   // what went wrong, for the caller's log line ("not a regular file", ...)

  [[nodiscard]] bool ok() const { return outcome == Outcome::Read; }
};

/// Reads `file` whole when it is a regular file (a link to one counts) of at most `maxBytes`. Missing: there
/// is no such file (nothing to log, usually); anything else but Read comes with `why`.
[[nodiscard]] FileRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

/// "larger than N bytes": the reason given for a file past its limit.
[[nodiscard]] std::string TooLargeReason(std::size_t maxBytes);

}  // namespace eng
