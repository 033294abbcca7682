/*
 * Sends each log line to stderr, to an appended file and to the registered sinks, one after the
 * other under a single mutex. Control characters are escaped first, so that one call gives one
 * line. The file is exchanged for a fresh one when it reaches kLogRotateBytes and given up after a
 * failed write, while stderr and the sinks carry on. RepeatedWarnings sits on top and holds back
 * warnings beyond a set number.
 */
#include "engine/services/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace eng {
namespace {

constexpr const char* kFileName = "log.txt";
constexpr const char* kRotatedFileName = "log.txt.1";

// The mutex is recursive because sinks are called while it is held, and a sink that logs enters
// Log::Write again on the same thread.
struct LogState {
  std::recursive_mutex mutex;
  std::FILE* file = nullptr;
  std::filesystem::path path;
  // Counted on from the size found at opening, so that writing a line need not ask the file
  // system.
  std::uintmax_t fileBytes = 0;
  bool stderrEnabled = true;
  Log::SinkToken nextToken = 1;
  std::vector<std::pair<Log::SinkToken, Log::Sink>> sinks;
};

LogState& State() {
  static LogState state;
  return state;
}

std::string WallClockStamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char buffer[32];
  const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  char stamp[48];
  // strftime has no field below a second, so the milliseconds are appended here, padded to three
  // digits: 5 becomes ".005".
  std::snprintf(stamp, sizeof stamp, "%.*s.%03d", static_cast<int>(length), buffer, static_cast<int>(millis));
  return stamp;
}

// Opens (appending) the file at `state.path`, first moving it to the rotated name when it is already full.
bool OpenPath(LogState& state) {
  std::error_code ec;
  std::uintmax_t size = std::filesystem::is_regular_file(state.path, ec) ? std::filesystem::file_size(state.path, ec) : 0;
  if (ec) size = 0;
  if (size >= kLogRotateBytes) {
    // Replaces an earlier rotated file, so one old log is kept. When the rename fails, size stays
    // at the limit or above: the full file is appended to, and the next line written tries again.
    std::filesystem::rename(state.path, state.path.parent_path() / kRotatedFileName, ec);
    if (!ec) size = 0;
  }
  // Opened without blocking: a FIFO named like the log, with no reader, fails at once instead of holding the game.
  const int fd = ::open(state.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) return false;
  state.file = ::fdopen(fd, "a");
  // fdopen takes over the descriptor only when it succeeds; otherwise it is still ours to close.
  if (state.file == nullptr) ::close(fd);
  state.fileBytes = size;
  return state.file != nullptr;
}

void CloseOpenFile(LogState& state) {
  if (state.file != nullptr) std::fclose(state.file);
  state.file = nullptr;
}

// A full disk (or any failed write) stops the file for the rest of the run: the space is left to the saves.
void StopFileAfterFailedWrite(LogState& state, int error) {
  // Closed before the sinks are called: one that logs then finds no file, and cannot end up here
  // again. The error number comes in as a copy because fclose may change errno.
  CloseOpenFile(state);
  const std::string line = "Log: cannot write " + state.path.string() + " (" + std::strerror(error) +
                           "); logging to stderr only";
  if (state.stderrEnabled) std::fprintf(stderr, "[error] %s\n", line.c_str());
  for (const auto& [token, sink] : state.sinks) sink(LogLevel::Error, line);
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

std::string EscapeControlCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Unsigned, so that the bytes of UTF-8 letters (0x80 and up) pass through; as a signed char
    // they would be negative and count as below 0x20.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7f) {
      out.push_back(c);
      continue;
    }
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: {
        char escape[8];
        // Two hex digits at all times: byte 0x1b becomes the four characters "\x1b".
        std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(u));
        out += escape;
      }
    }
  }
  return out;
}

void RepeatedWarnings::Warn(std::string_view text) {
  // Held-back calls are counted too, for Summarise: with shown_ at 3, the fourth call raises
  // count_ to 4 and logs nothing.
  if (++count_ <= shown_) Log::Warning(text);
}

void RepeatedWarnings::Summarise() {
  // Speaks once at most, and only if something was held back: 10 warnings with shown_ at 3 give "7
  // more not logged, 10 in all".
  if (summarised_ || count_ <= shown_) return;
  summarised_ = true;
  Log::Warning(kind_ + ": " + std::to_string(count_ - shown_) + " more not logged, " + std::to_string(count_) +
               " in all");
}

void Log::Write(LogLevel level, std::string_view rawText) {
  const bool plain = std::none_of(rawText.begin(), rawText.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
  const std::string escaped = plain ? std::string() : EscapeControlCharacters(rawText);
  // May point into `escaped`, which therefore has to outlive it.
  const std::string_view text = plain ? rawText : std::string_view(escaped);
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  const std::string_view name = LogLevelName(level);
  // printf takes a precision as int, and needs one here because a string_view does not have to end
  // in a zero byte.
  const int textLength = static_cast<int>(text.size());
  if (state.stderrEnabled) {
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(), textLength, text.data());
  }
  if (state.file != nullptr) {
    const int written = std::fprintf(state.file, "%s [%.*s] %.*s\n", WallClockStamp().c_str(),
                                     static_cast<int>(name.size()), name.data(), textLength, text.data());
    // Flushed at once: a crash right after must not lose the line that explains it.
    if (written < 0 || std::fflush(state.file) != 0) {
      StopFileAfterFailedWrite(state, errno);
    } else if ((state.fileBytes += static_cast<std::uintmax_t>(written)) >= kLogRotateBytes) {
      CloseOpenFile(state);
      OpenPath(state);
    }
  }
  // The lock is still held and the loop is live, so a sink must not add or remove sinks from
  // inside its call.
  for (const auto& [token, sink] : state.sinks) {
    sink(level, text);
  }
}

bool Log::OpenFile(const std::filesystem::path& dataDir) {
  const std::filesystem::path path = dataDir / kFileName;
  {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    CloseOpenFile(state);
    state.path = path;
    if (OpenPath(state)) return true;
  }
  Warning("Log: cannot open " + path.string() + "; logging to stderr only");
  return false;
}

void Log::CloseFile() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  CloseOpenFile(state);
}

Log::SinkToken Log::AddSink(Sink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Tokens count up from 1 and are not handed out twice, so a late RemoveSink cannot hit a sink
  // added since.
  const SinkToken token = state.nextToken++;
  state.sinks.emplace_back(token, std::move(sink));
  return token;
}

void Log::RemoveSink(SinkToken token) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.sinks, [token](const auto& entry) { return entry.first == token; });
}

void Log::SetStderrEnabled(bool enabled) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.stderrEnabled = enabled;
}

}  // namespace eng
