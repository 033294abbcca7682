#pragma once
#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Log.h"

namespace eng {

/// Records every log line written while it lives (RAII around a log sink); for tests that check exact lines.
/// Lines may come from other threads (the store's writer), so every read takes a copy under a lock.
class LogCapture {
public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture() : token_(Log::AddSink([this](LogLevel level, std::string_view text) {
                   std::lock_guard lock(mutex_);
                   lines_.push_back({level, std::string(text)});
                 })) {}
  ~LogCapture() { Log::RemoveSink(token_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] bool Contains(std::string_view exactLine) const {
    const std::vector<Line> lines = Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const Line& line) { return line.text == exactLine; });
  }
  [[nodiscard]] bool Contains(LogLevel level, std::string_view exactLine) const {
    const std::vector<Line> lines = Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& line) { return line.level == level && line.text == exactLine; });
  }
  /// How many lines read exactly `exactLine`.
  [[nodiscard]] std::size_t Count(std::string_view exactLine) const {
    const std::vector<Line> lines = Lines();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const Line& line) { return line.text == exactLine; }));
  }
  [[nodiscard]] std::size_t CountAt(LogLevel level) const {
    const std::vector<Line> lines = Lines();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const Line& line) { return line.level == level; }));
  }
  [[nodiscard]] std::vector<Line> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  Log::SinkToken token_;
};

}  // namespace eng
