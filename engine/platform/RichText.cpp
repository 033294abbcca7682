/*
 * Scans the text once, gathering plain characters until a newline, an accepted tag or the end
 * closes them into a run. Open sizes and colours sit on two separate stacks whose tops style the
 * next run, so the two kinds of tag may overlap without nesting. Each change of style must flush
 * the gathered text first, because a run takes its style at the moment it is flushed.
 */
#include "engine/platform/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/NumberText.h"

namespace eng {
namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};
// Green is 128 of 255 as in CSS, where the full-strength one is called lime.
constexpr NamedColor kNamedColors[] = {
    {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},       {"red", {1, 0, 0, 1}},
    {"green", {0, 128 / 255.0f, 0, 1}}, {"blue", {0, 0, 1, 1}}, {"yellow", {1, 1, 0, 1}},
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // std::tolower is undefined for negative values, which the bytes of UTF-8 text can be where char
  // is signed; hence the casts.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Unquoted(std::string_view value) {
  // The length check keeps a lone quote from counting as both its opening and closing one.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

std::optional<float> ParseSize(std::string_view value) {
  value = Unquoted(value);
  float size = 0;
  const auto [end, error] = FromChars(value.data(), value.data() + value.size(), size);
  // The whole value must be a number, so "12px" is refused. Writing !(size > 0) refuses NaN along
  // with zero and negatives.
  if (error != std::errc() || end != value.data() + value.size() || !(size > 0)) return std::nullopt;
  return size;
}

class Parser {
 public:
  // One line exists from the start, so lines_.back() is valid in Flush and empty text yields one
  // empty line.
  Parser(float baseSize, Color baseColor) : baseSize_(baseSize), baseColor_(baseColor) { lines_.emplace_back(); }

  std::vector<TextLine> Run(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
      if (text[i] == '\n') {
        Flush();
        lines_.emplace_back();
        ++i;
      } else if (text[i] == '<' && TryTag(text, i)) {
        // TryTag moved i past the tag.
      } else {
        pending_ += text[i++];
      }
    }
    Flush();
    return std::move(lines_);
  }

 private:
  float Size() const { return sizes_.empty() ? baseSize_ : sizes_.back(); }
  Color CurrentColor() const { return colors_.empty() ? baseColor_ : colors_.back(); }

  void Flush() {
    if (pending_.empty()) return;
    std::vector<TextRun>& runs = lines_.back().runs;
    const TextRun run{std::move(pending_), Size(), CurrentColor()};
    // Joins neighbours of equal style, so "a<size=20></size>b" ends as the single run "ab".
    if (!runs.empty() && runs.back().size == run.size && runs.back().color == run.color)
      runs.back().text += run.text;
    else
      runs.push_back(run);
    pending_.clear();
  }

  // Applies the tag starting at text[i] and moves i past it; false leaves the '<' as text.
  bool TryTag(std::string_view text, size_t& i) {
    const size_t close = text.find('>', i);
    if (close == std::string_view::npos) return false;
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    // On refusal i stays put and Run takes just the '<' as text, so a tag further in is still
    // found: "<<size=20>" gives a literal '<' and then the size tag.
    if (!Apply(tag)) return false;
    i = close + 1;
    return true;
  }

  bool Apply(std::string_view tag) {
    const size_t equals = tag.find('=');
    const std::string_view name = tag.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view{} : tag.substr(equals + 1);
    if (EqualsIgnoringCase(name, "size") && equals != std::string_view::npos) {
      // The value is parsed before anything is flushed or pushed, so a refused tag leaves the
      // parser unchanged.
      const std::optional<float> size = ParseSize(value);
      if (!size) return false;
      Flush();
      sizes_.push_back(*size);
      return true;
    }
    if (EqualsIgnoringCase(name, "color") && equals != std::string_view::npos) {
      const std::optional<Color> color = ParseRichTextColor(value);
      if (!color) return false;
      Flush();
      colors_.push_back(*color);
      return true;
    }
    if (EqualsIgnoringCase(tag, "/size") && !sizes_.empty()) {
      Flush();
      sizes_.pop_back();
      return true;
    }
    if (EqualsIgnoringCase(tag, "/color") && !colors_.empty()) {
      Flush();
      colors_.pop_back();
      return true;
    }
    return false;
  }

  float baseSize_;
  Color baseColor_;
  std::vector<float> sizes_;
  std::vector<Color> colors_;
  std::vector<TextLine> lines_;
  std::string pending_;
};

}  // namespace

std::optional<Color> ParseRichTextColor(std::string_view value) {
  value = Unquoted(value);
  if (!value.empty() && value.front() == '#') return Color::ParseHex(value);
  for (const NamedColor& named : kNamedColors)
    if (EqualsIgnoringCase(value, named.name)) return named.color;
  return std::nullopt;
}

std::vector<TextLine> ParseRichText(std::string_view text, float baseSize, Color baseColor) {
  return Parser(baseSize, baseColor).Run(text);
}

}  // namespace eng
