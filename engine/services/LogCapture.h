#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Log.h"

namespace eng {

/// Records every log line written while it lives (RAII around a log sink); for tests that check exact lines.
class LogCapture {
public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture() : token_(Log::AddSink([this](LogLevel level, std::string_view text) {
                   lines_.push_back({level, std::string(text)});
                 })) {}
  ~LogCapture() { Log::RemoveSink(token_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] bool Contains(std::string_view exactLine) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) { return line.text == exactLine; });
  }
  [[nodiscard]] bool Contains(LogLevel level, std::string_view exactLine) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& line) { return line.level == level && line.text == exactLine; });
  }
  [[nodiscard]] std::size_t CountAt(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) { return line.level == level; }));
  }
  [[nodiscard]] const std::vector<Line>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }

private:
  std::vector<Line> lines_;
  Log::SinkToken token_;
};

}  // namespace eng
