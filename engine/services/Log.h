#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace eng {

/// Size in bytes past which `log.txt` is rotated.
inline constexpr std::uintmax_t kLogRotateBytes = 1024 * 1024;

/// Severity of one log line.
enum class LogLevel { Info, Warning, Error };

/// Short lower-case name of a level ("info", "warning", "error").
[[nodiscard]] std::string_view LogLevelName(LogLevel level);

/// The process-wide log: every line goes to stderr, to the log file once one is open, and to each sink.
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

}  // namespace eng
