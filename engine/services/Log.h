#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

/// Size in bytes past which `log.txt` is rotated.
inline constexpr std::uintmax_t kLogRotateBytes = 1024 * 1024;

/// Severity of one log line.
enum class LogLevel { Info, Warning, Error };

/// Short lower-case name of a level ("info", "warning", "error").
[[nodiscard]] std::string_view LogLevelName(LogLevel level);

/// The process-wide log: every line goes to stderr, to the log file once one is open, and to each sink.
/// A line is always one line: control characters in its text are written as escapes ("\n", "\r", "\t",
/// "\x1b", ...), so text from outside (a decoded link, a script line) cannot split it or forge another.
/// Main thread only (a mutex guards it anyway). A sink may not add or remove sinks from inside its call.
class Log {
public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  using SinkToken = std::uint64_t;

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  /// Appends every later line, with a wall-clock timestamp, to `log.txt` in `dataDir`. Past kLogRotateBytes the
  /// file is renamed `log.txt.1` (replacing the one before) and a new one begun. A write that fails (a full disk)
  /// closes the file for good, with one error line. Returns false (and logs a warning) when the file cannot be
  /// opened; lines still reach stderr.
  static bool OpenFile(const std::filesystem::path& dataDir);
  static void CloseFile();

  /// Sinks receive the bare text of each line, without prefix or timestamp.
  [[nodiscard]] static SinkToken AddSink(Sink sink);
  static void RemoveSink(SinkToken token);

  /// Tests that log errors on purpose can keep stderr quiet; the file and the sinks still get every line.
  static void SetStderrEnabled(bool enabled);
};

/// `text` with its control characters (below 0x20, and 0x7f) written as escapes: what a log line holds.
[[nodiscard]] std::string EscapeControlCharacters(std::string_view text);

/// Warnings of one kind that may come in their thousands (one per malformed line of a file): the first
/// `shown` are logged as they come, the rest only counted, and Summarise() (or the destructor) logs one
/// line with how many were left out.
class RepeatedWarnings {
public:
  static constexpr int kShown = 10;

  explicit RepeatedWarnings(std::string kind, int shown = kShown) : kind_(std::move(kind)), shown_(shown) {}
  ~RepeatedWarnings() { Summarise(); }
  RepeatedWarnings(const RepeatedWarnings&) = delete;
  RepeatedWarnings& operator=(const RepeatedWarnings&) = delete;

  void Warn(std::string_view text);
  /// "<kind>: N more not logged, M in all", once, when any were left out.
  void Summarise();
  [[nodiscard]] long long count() const { return count_; }

private:
  std::string kind_;
  int shown_;
  long long count_ = 0;
  bool summarised_ = false;
};

}  // namespace eng
