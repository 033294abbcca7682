#include "engine/services/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace eng {
namespace {

struct LogState {
  std::recursive_mutex mutex;
  std::FILE* file = nullptr;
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
  std::snprintf(stamp, sizeof stamp, "%.*s.%03d", static_cast<int>(length), buffer, static_cast<int>(millis));
  return stamp;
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

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  const std::string_view name = LogLevelName(level);
  const int textLength = static_cast<int>(text.size());
  if (state.stderrEnabled) {
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(), textLength, text.data());
  }
  if (state.file != nullptr) {
    std::fprintf(state.file, "%s [%.*s] %.*s\n", WallClockStamp().c_str(), static_cast<int>(name.size()),
                 name.data(), textLength, text.data());
    std::fflush(state.file);  // a crash right after must not lose the line that explains it
  }
  for (const auto& [token, sink] : state.sinks) {
    sink(level, text);
  }
}

bool Log::OpenFile(const std::filesystem::path& dataDir) {
  const std::filesystem::path path = dataDir / "log.txt";
  std::FILE* file = std::fopen(path.c_str(), "a");
  {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (file != nullptr) {
      if (state.file != nullptr) {
        std::fclose(state.file);
      }
      state.file = file;
      return true;
    }
  }
  Warning("Log: cannot open " + path.string() + "; logging to stderr only");
  return false;
}

void Log::CloseFile() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.file != nullptr) {
    std::fclose(state.file);
    state.file = nullptr;
  }
}

Log::SinkToken Log::AddSink(Sink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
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
