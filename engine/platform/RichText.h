#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace eng {

/// A stretch of text drawn in one size and colour; `size` in the caller's units (not pixels).
struct TextRun {
  std::string text;
  float size = 0;
  Color color;
  bool operator==(const TextRun&) const = default;
};

/// One line of text ("\n" separates lines); an empty line has no runs.
struct TextLine {
  std::vector<TextRun> runs;
};

/// Splits `text` into lines of runs, following the tags <size=N>…</size> and
/// <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name>…</color> (nested, across lines).
/// A tag that does not parse, or a closing tag with nothing open, stays as literal text.
[[nodiscard]] std::vector<TextLine> ParseRichText(std::string_view text, float baseSize, Color baseColor);

/// Colour for a rich-text colour value: "#RRGGBB", "#RRGGBBAA" or white, black, red, green, blue, yellow.
[[nodiscard]] std::optional<Color> ParseRichTextColor(std::string_view value);

}  // namespace eng
