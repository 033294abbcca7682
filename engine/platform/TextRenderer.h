#pragma once
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Texture;

namespace eng {

class GlyphAtlas;
class Painter;
struct GlyphQuad;
struct TextLine;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

/// How a text is drawn. Sizes are in the caller's units (canvas units); `scale` turns them into
/// pixels, and applies to <size=N> tags too.
struct TextStyle {
  float size = 32;
  float scale = 1;
  Color color;
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  bool bold = false;
  bool wrap = false;         ///< break lines at spaces to fit the rect's width
  float lineSpacing = 1.0f;  ///< multiple of the font's line height
  bool shrinkToFit = false;  ///< without wrap: a smaller size (never larger) so the widest line fits the rect
  Vec2 shadowOffset{};       ///< pixels (y down) of a drop shadow behind the text; zero: none
  Color shadowColor = colors::kClear;  ///< the shadow's one colour (colour tags do not tint it)
  bool numberFromAtlas = false;  ///< runs of digits drawn from a glyph atlas rather than rendered whole
};

/// Draws rich text ("DejaVu Sans" Book and Bold) through a borrowed Painter. Fonts are opened
/// once per pixel size. Runs are rendered whole and kept as white textures (tinted when drawn) in a
/// cache of at most `cacheCapacity` entries, least recently used dropped first; numbers whose style
/// asks for it come from glyph atlases instead, one per font and pixel size, made once and kept.
class TextRenderer {
 public:
  explicit TextRenderer(Painter& painter, size_t cacheCapacity = 512);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  /// False when the fonts could not be found or opened (logged once); drawing then does nothing.
  [[nodiscard]] bool IsReady() const { return ready_; }

  /// Draws `text` aligned inside `rect` (screen pixels), laid out once for it and its shadow;
  /// text that does not fit (and is not shrunk to) overflows the rect.
  void DrawText(std::string_view text, Rect rect, const TextStyle& style);
  /// Width and height in pixels the text takes; `maxWidth` pixels applies when style.wrap is set.
  [[nodiscard]] Vec2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth = 0);
  /// The size a shrink-to-fit text is drawn at in a rect `width` pixels wide (style.size when it fits).
  [[nodiscard]] float FittedSize(std::string_view text, float width, const TextStyle& style);

  [[nodiscard]] size_t CachedRunCount() const { return cache_.size(); }

 private:
  struct Fragment {
    std::string text;
    TTF_Font* font = nullptr;
    int pixelSize = 0;
    Color color;
    float width = 0;
  };
  struct LaidLine {
    std::vector<Fragment> fragments;
    float width = 0, ascent = 0, height = 0;
  };
  struct CachedRun {
    std::string key;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };

  TTF_Font* Font(int pixelSize, bool bold);
  float TextWidth(TTF_Font* font, const std::string& text);
  std::vector<LaidLine> Layout(const std::vector<TextLine>& lines, const TextStyle& style, float maxWidth);
  void AppendToLine(LaidLine& line, Fragment fragment);
  void FinishLine(LaidLine& line, const TextStyle& style);
  /// Lowers style.size until the widest of `lines` (laid out again) fits `width` pixels.
  void ShrinkToWidth(std::string_view text, float width, TextStyle& style, std::vector<LaidLine>& lines);
  const CachedRun* Run(const Fragment& fragment, bool bold);
  /// The atlas `fragment` is drawn from, or null when it is drawn as a run of its own.
  const GlyphAtlas* AtlasFor(const Fragment& fragment, const TextStyle& style);
  /// Every fragment in `tint` when given, else in its own colour.
  void DrawLines(const std::vector<LaidLine>& lines, Rect rect, const TextStyle& style, const Color* tint);

  Painter& painter_;
  size_t capacity_;
  bool ready_ = false;
  bool ttfStarted_ = false;
  std::string fontPaths_[2];  // regular, bold
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::list<CachedRun> cache_;  // most recently used first
  std::unordered_map<std::string, std::list<CachedRun>::iterator> cacheIndex_;
  std::map<std::pair<int, bool>, std::unique_ptr<GlyphAtlas>> atlases_;  // null: none could be made
  std::vector<GlyphQuad> quads_;
};

}  // namespace eng
