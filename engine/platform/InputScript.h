#pragma once
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Input.h"

namespace eng {

/// Recorded player input read from text, one event a line: "SECONDS down X Y", "SECONDS move X Y",
/// "SECONDS up X Y" (X, Y in canvas units), "SECONDS wheel X Y NOTCHES" (the mouse wheel turned
/// over X Y, NOTCHES > 0 away from the player) or "SECONDS back"; blank lines and '#' comments are
/// allowed, and a malformed line is logged with its number and skipped.
class InputScript {
 public:
  enum class Kind { Down, Move, Up, Wheel, Back };
  struct Event {
    double seconds = 0;
    Kind kind = Kind::Down;
    Vec2 canvasPosition;
    float notches = 0;  ///< Wheel only
    int line = 0;
  };
  using CanvasToPixels = std::function<Vec2(Vec2 canvasPosition)>;
  /// The most a script file may hold (about an hour of dense input); a larger one is refused unread.
  static constexpr std::size_t kMaxFileBytes = std::size_t{32} << 20;

  /// `sourceName` names the script in log lines.
  [[nodiscard]] static InputScript Parse(std::string_view text, std::string_view sourceName = "input script");
  /// Reads a script file; one that is missing, not a regular file (a FIFO is never waited on) or larger
  /// than kMaxFileBytes is logged and gives an empty script.
  [[nodiscard]] static InputScript Load(const std::filesystem::path& path);

  /// How canvas positions become screen pixels (identity until set).
  void SetCanvasToPixels(CanvasToPixels mapping) { canvasToPixels_ = std::move(mapping); }

  /// Injects every event due by `seconds` (game or real time, as the caller runs it) that has not
  /// been applied yet, as mouse input (touch 0) or the back key.
  void Apply(double seconds, InputState& input);

  [[nodiscard]] const std::vector<Event>& Events() const { return events_; }
  [[nodiscard]] bool Finished() const { return next_ >= events_.size(); }
  /// Time of the last event, 0 for an empty script.
  [[nodiscard]] double EndSeconds() const { return events_.empty() ? 0 : events_.back().seconds; }

 private:
  std::vector<Event> events_;
  size_t next_ = 0;
  CanvasToPixels canvasToPixels_;
};

}  // namespace eng
