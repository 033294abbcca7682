/*
 * Turns timed lines of text into input events and plays them into an InputState as the caller's
 * clock advances. Load hands the file's text to Parse, which strips comments, has ParseLine check
 * each remaining line and sorts the accepted events by time. Apply then walks that list with
 * next_, a cursor that moves forward only, so each event is injected once. It relies on the sort
 * to stop at the first event not yet due.
 */
#include "engine/platform/InputScript.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include "engine/services/Log.h"
#include "engine/services/RegularFile.h"

namespace eng {
namespace {

std::optional<InputScript::Kind> KindNamed(const std::string& word) {
  if (word == "down") return InputScript::Kind::Down;
  if (word == "move") return InputScript::Kind::Move;
  if (word == "up") return InputScript::Kind::Up;
  if (word == "wheel") return InputScript::Kind::Wheel;
  if (word == "back") return InputScript::Kind::Back;
  return std::nullopt;
}

// Refuses the whole line as soon as one part does not fit: "0.5 down 10 20" is accepted, while
// "0.5 down 10", "-1 back" and "2 back 7" give nullopt, the last for its left-over word.
std::optional<InputScript::Event> ParseLine(const std::string& line) {
  std::istringstream in(line);
  // Keeps '.' as the decimal point whatever the global locale is.
  in.imbue(std::locale::classic());
  InputScript::Event event;
  std::string word;
  if (!(in >> event.seconds >> word) || !std::isfinite(event.seconds) || event.seconds < 0) return std::nullopt;
  const std::optional<InputScript::Kind> kind = KindNamed(word);
  if (!kind) return std::nullopt;
  event.kind = *kind;
  if (event.kind != InputScript::Kind::Back &&
      !(in >> event.canvasPosition.x >> event.canvasPosition.y && std::isfinite(event.canvasPosition.x) &&
        std::isfinite(event.canvasPosition.y)))
    return std::nullopt;
  if (event.kind == InputScript::Kind::Wheel && !(in >> event.notches && std::isfinite(event.notches)))
    return std::nullopt;
  std::string extra;
  if (in >> extra) return std::nullopt;
  return event;
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::string_view sourceName) {
  InputScript script;
  std::istringstream lines{std::string(text)};
  std::string line;
  RepeatedWarnings malformed(std::string(sourceName) + ": skipped malformed input lines");
  for (int number = 1; std::getline(lines, line); ++number) {
    // Cut before the blank test, so that a line holding just a comment is skipped without a
    // warning.
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::optional<Event> event = ParseLine(line);
    if (!event) {
      malformed.Warn(std::string(sourceName) + ":" + std::to_string(number) + ": skipped malformed input line \"" +
                     line + "\"");
      continue;
    }
    event->line = number;
    script.events_.push_back(*event);
  }
  // Events play in time order; lines with equal times keep their order.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const Event& a, const Event& b) { return a.seconds < b.seconds; });
  return script;
}

InputScript InputScript::Load(const std::filesystem::path& path) {
  const FileRead read = ReadRegularFile(path, kMaxFileBytes);
  if (!read.ok()) {
    Log::Warning("Input script " + path.string() + " could not be read (" + read.why + "); no scripted input");
    return {};
  }
  return Parse(read.text, path.string());
}

// With events at 0.5, 0.5 and 1.2, Apply(1.0) injects the first two in file order and leaves next_
// at 2. After a long gap, one call injects everything that has come due.
void InputScript::Apply(double seconds, InputState& input) {
  for (; next_ < events_.size() && events_[next_].seconds <= seconds; ++next_) {
    const Event& event = events_[next_];
    if (event.kind == Kind::Back) {
      input.InjectBack();
      continue;
    }
    const Vec2 pixels = canvasToPixels_ ? canvasToPixels_(event.canvasPosition) : event.canvasPosition;
    if (event.kind == Kind::Wheel) {
      // Wheel turns due in the same frame add up, and the last one's position stays as the mouse
      // position.
      input.InjectScroll({0, event.notches}, pixels);
      continue;
    }
    const PointerAction action = event.kind == Kind::Down ? PointerAction::Down
                                 : event.kind == Kind::Up ? PointerAction::Up
                                                          : PointerAction::Move;
    input.InjectPointer(action, pixels);
  }
}

}  // namespace eng
