/*
 * Lays out rich text in one font family, regular or bold, and draws it through the Painter.
 * DrawText parses the text, Layout turns its runs into measured lines of fragments, ShrinkToWidth
 * may lay them out again smaller, and DrawLines places each fragment from a glyph atlas or a
 * cached texture. Text is rendered white and coloured when drawn, so one cached texture serves
 * every colour. If SDL_ttf or a font file is missing, ready_ stays false, and measuring gives zero
 * while drawing does nothing.
 */
#include "engine/platform/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/FontLocator.h"
#include "engine/platform/GlyphAtlas.h"
#include "engine/platform/Painter.h"
#include "engine/platform/RichText.h"
#include "engine/services/Log.h"

namespace eng {
namespace {
constexpr std::string_view kFontFamily = "DejaVu Sans";
constexpr int kMaxPixelSize = 512;
// Atlases serve numbers up to this size, and this many sizes at most (a brick's number popping on a
// hit passes through a few); beyond, numbers are drawn as runs.
constexpr int kMaxAtlasPixelSize = 160;
constexpr size_t kMaxAtlases = 96;

// Rounds to the nearest whole pixel: size 15 at scale 1.5 is 22.5 and becomes 23.
int ToPixelSize(float size, float scale) {
  return std::clamp(static_cast<int>(std::lround(size * scale)), 1, kMaxPixelSize);
}

bool IsSpace(char ch) { return ch == ' ' || ch == '\t'; }

// Splits text into alternating runs of spaces and of other characters.
std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> tokens;
  // "a  b" becomes "a", "  " and "b". No token is empty, so Layout may read token[0].
  for (size_t i = 0; i < text.size();) {
    size_t end = i;
    const bool space = IsSpace(text[i]);
    while (end < text.size() && IsSpace(text[end]) == space) ++end;
    tokens.push_back(text.substr(i, end - i));
    i = end;
  }
  return tokens;
}
}  // namespace

// The cache holds at least one entry, because Run returns the front one after trimming; with a
// capacity of zero it would have dropped what it had just made.
TextRenderer::TextRenderer(Painter& painter, size_t cacheCapacity)
    : painter_(painter), capacity_(std::max<size_t>(cacheCapacity, 1)) {
  if (TTF_Init() != 0) {
    Log::Error(std::string("Text: SDL_ttf could not start: ") + TTF_GetError() + "; text will not be drawn");
    return;
  }
  // Set as soon as the library is up, before the font search, so the destructor calls TTF_Quit
  // even when a font is not found.
  ttfStarted_ = true;
  for (int bold = 0; bold < 2; ++bold) {
    const std::optional<std::string> path = FindFontFile(kFontFamily, bold == 1);
    if (!path) {
      Log::Error(std::string("Text: font \"") + std::string(kFontFamily) + (bold ? "\" Bold" : "\" Book") +
                          " not found through fontconfig; text will not be drawn");
      return;
    }
    fontPaths_[bold] = *path;
  }
  ready_ = true;
}

TextRenderer::~TextRenderer() {
  if (!cache_.empty() || !atlases_.empty()) Painter::NoteTextureChange();
  atlases_.clear();
  for (CachedRun& run : cache_) SDL_DestroyTexture(run.texture);
  // Fonts must be closed before TTF_Quit. Failed opens are stored as null and skipped.
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
}

// Opens a font the first time its size and weight are asked for. The map keeps it open until the
// destructor, so fragments can hold the bare pointer.
TTF_Font* TextRenderer::Font(int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  TTF_Font* font = TTF_OpenFont(fontPaths_[bold ? 1 : 0].c_str(), pixelSize);
  if (!font) Log::Error("Text: could not open " + fontPaths_[bold ? 1 : 0] + ": " + TTF_GetError());
  fonts_[key] = font;  // a failed open is remembered so it is reported once
  return font;
}

float TextRenderer::TextWidth(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

void TextRenderer::AppendToLine(LaidLine& line, Fragment fragment) {
  // Each size and weight has one font pointer, so comparing pointers compares both. The joined
  // text is measured later as one string in FinishLine; until then its width is 0.
  if (!line.fragments.empty() && line.fragments.back().font == fragment.font &&
      line.fragments.back().color == fragment.color) {
    line.fragments.back().text += fragment.text;
  } else {
    line.fragments.push_back(std::move(fragment));
  }
}

void TextRenderer::FinishLine(LaidLine& line, const TextStyle& style) {
  TTF_Font* baseFont = Font(ToPixelSize(style.size, style.scale), style.bold);
  line.width = 0;
  // A line without fragments takes its ascent and height from the style's own font, so blank lines
  // keep their place. Otherwise the tallest fragment decides.
  line.ascent = baseFont && line.fragments.empty() ? static_cast<float>(TTF_FontAscent(baseFont)) : 0;
  float skip = baseFont && line.fragments.empty() ? static_cast<float>(TTF_FontLineSkip(baseFont)) : 0;
  for (Fragment& fragment : line.fragments) {
    fragment.width = TextWidth(fragment.font, fragment.text);
    line.width += fragment.width;
    line.ascent = std::max(line.ascent, static_cast<float>(TTF_FontAscent(fragment.font)));
    skip = std::max(skip, static_cast<float>(TTF_FontLineSkip(fragment.font)));
  }
  // Line spacing scales the height but not the ascent, so the extra room falls below the text.
  line.height = skip * style.lineSpacing;
}

std::vector<TextRenderer::LaidLine> TextRenderer::Layout(const std::vector<TextLine>& lines, const TextStyle& style,
                                                         float maxWidth) {
  std::vector<LaidLine> laid;
  const bool wrap = style.wrap && maxWidth > 0;
  for (const TextLine& source : lines) {
    LaidLine line;
    float width = 0;
    bool hasWord = false, wrapped = false;
    for (const TextRun& run : source.runs) {
      const int pixelSize = ToPixelSize(run.size, style.scale);
      TTF_Font* font = Font(pixelSize, style.bold);
      if (!font) continue;
      if (!wrap) {
        AppendToLine(line, {run.text, font, pixelSize, run.color, 0});
        continue;
      }
      for (std::string& token : SplitWords(run.text)) {
        const bool space = IsSpace(token[0]);
        const float tokenWidth = TextWidth(font, token);
        if (space && wrapped && line.fragments.empty()) continue;  // no leading spaces on a wrapped line
        // Breaks before a word that would not fit, but never before a line's first word, so one
        // wider than maxWidth gets a line to itself and sticks out. With maxWidth 100, a word of
        // 60, a space of 5 and a word of 50 make 115, and the second word moves down.
        if (!space && hasWord && width + tokenWidth > maxWidth) {
          // Drops the spaces left at the break, across several fragments if their styles differ,
          // so that centred and right-aligned lines go by what is visible.
          while (!line.fragments.empty()) {
            std::string& last = line.fragments.back().text;
            while (!last.empty() && IsSpace(last.back())) last.pop_back();
            if (!last.empty()) break;
            line.fragments.pop_back();
          }
          FinishLine(line, style);
          laid.push_back(std::move(line));
          line = {};
          width = 0;
          wrapped = true;
        }
        hasWord = hasWord || !space;
        width += tokenWidth;
        AppendToLine(line, {std::move(token), font, pixelSize, run.color, 0});
      }
    }
    FinishLine(line, style);
    laid.push_back(std::move(line));
  }
  return laid;
}

// Measures at the style's own size; shrinkToFit plays no part here.
Vec2 TextRenderer::MeasureText(std::string_view text, const TextStyle& style, float maxWidth) {
  if (!ready_) return {};
  Vec2 size;
  for (const LaidLine& line : Layout(ParseRichText(text, style.size, style.color), style, maxWidth)) {
    size.x = std::max(size.x, line.width);
    size.y += line.height;
  }
  return size;
}

// Returns the fragment's texture, moving it to the front of cache_, whose back is the least
// recently used. The pointer is good only until its entry is dropped, so use it before calling Run
// again. A failed render returns null and is not remembered, so the next draw tries again.
const TextRenderer::CachedRun* TextRenderer::Run(const Fragment& fragment, bool bold) {
  std::string key = fragment.text;
  // The separator keeps text apart from size: without it "1" at 12 pixels and "11" at 2 would
  // share a key. Colour is left out because the texture is white.
  key += '\x1f';
  key += std::to_string(fragment.pixelSize);
  key += bold ? 'B' : 'R';
  if (auto found = cacheIndex_.find(key); found != cacheIndex_.end()) {
    // Splicing moves the list node itself, so the iterators held in cacheIndex_ stay valid.
    cache_.splice(cache_.begin(), cache_, found->second);
    return &cache_.front();
  }
  SDL_Surface* surface = TTF_RenderUTF8_Blended(fragment.font, fragment.text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(painter_.Renderer(), surface);
  const int w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  cache_.push_front({key, texture, w, h});
  cacheIndex_[std::move(key)] = cache_.begin();
  while (cache_.size() > capacity_) {
    painter_.ReleaseTexture(cache_.back().texture);  // a draw of this frame may still use it
    // The index entry goes first, as the key is read from the cache entry that pop_back destroys.
    cacheIndex_.erase(cache_.back().key);
    cache_.pop_back();
  }
  return &cache_.front();
}

// Null sends DrawLines to Run instead. Once kMaxAtlases sizes exist, those are still served but no
// new one is made, and none is dropped to make room.
const GlyphAtlas* TextRenderer::AtlasFor(const Fragment& fragment, const TextStyle& style) {
  if (!style.numberFromAtlas || fragment.pixelSize > kMaxAtlasPixelSize || !GlyphAtlas::Covers(fragment.text))
    return nullptr;
  const auto key = std::make_pair(fragment.pixelSize, style.bold);
  if (auto found = atlases_.find(key); found != atlases_.end()) return found->second.get();
  if (atlases_.size() >= kMaxAtlases) return nullptr;
  return atlases_.emplace(key, GlyphAtlas::Make(fragment.font, painter_.Renderer())).first->second.get();
}

// Expects `lines` laid out at style.size and changes both together, so they still match on return.
// Only the base size shrinks: text inside a size tag keeps its own, so the result can still be too
// wide after the last pass.
void TextRenderer::ShrinkToWidth(std::string_view text, float width, TextStyle& style, std::vector<LaidLine>& lines) {
  auto widest = [&lines] {
    float w = 0;
    for (const LaidLine& line : lines) w = std::max(w, line.width);
    return w;
  };
  // Fonts come in whole pixel sizes: when the rounded size is still too wide, one pixel less.
  constexpr int kShrinkPasses = 4;
  float current = widest();
  for (int pass = 0; pass < kShrinkPasses && current > width; ++pass) {
    const int pixels = ToPixelSize(style.size, style.scale);
    if (pixels <= 1) break;
    float next = style.size * width / current;
    // Scaling by the overshoot can round back to the same pixel size. At scale 1, size 20, width
    // 100 and current 101 it gives 19.8, again 20 pixels, so 19 is forced; without this the pass
    // would change nothing.
    if (ToPixelSize(next, style.scale) >= pixels) next = static_cast<float>(pixels - 1) / style.scale;
    style.size = next;
    lines = Layout(ParseRichText(text, style.size, style.color), style, width);
    current = widest();
  }
}

// The answer is in the units of style.size, before scale, and is worked out whether or not
// shrinkToFit is set.
float TextRenderer::FittedSize(std::string_view text, float width, const TextStyle& style) {
  if (!ready_ || width <= 0) return style.size;
  TextStyle fitted = style;
  std::vector<LaidLine> lines = Layout(ParseRichText(text, style.size, style.color), style, width);
  ShrinkToWidth(text, width, fitted, lines);
  return fitted.size;
}

void TextRenderer::DrawText(std::string_view text, Rect rect, const TextStyle& style) {
  if (!ready_ || text.empty() || painter_.ClipIsEmpty()) return;
  std::vector<LaidLine> lines = Layout(ParseRichText(text, style.size, style.color), style, rect.w);
  TextStyle fitted = style;
  if (style.shrinkToFit && !style.wrap && rect.w > 0) ShrinkToWidth(text, rect.w, fitted, lines);
  // The shadow goes first so the text covers it. It uses the same laid lines, so its breaks and
  // size match, and its one colour replaces those of the runs.
  if (!style.shadowOffset.IsZero() && style.shadowColor.a > 0) {
    const Rect shifted{rect.x + style.shadowOffset.x, rect.y + style.shadowOffset.y, rect.w, rect.h};
    DrawLines(lines, shifted, fitted, &style.shadowColor);
  }
  DrawLines(lines, rect, fitted, nullptr);
}

void TextRenderer::DrawLines(const std::vector<LaidLine>& lines, Rect rect, const TextStyle& style,
                             const Color* tint) {
  float total = 0;
  for (const LaidLine& line : lines) total += line.height;
  // Text taller than the rect is not cut here: centred, it sticks out equally above and below.
  float y = style.vAlign == VAlign::Top      ? rect.y
            : style.vAlign == VAlign::Bottom ? rect.y + rect.h - total
                                             : rect.y + (rect.h - total) / 2;
  for (const LaidLine& line : lines) {
    float x = style.hAlign == HAlign::Left    ? rect.x
              : style.hAlign == HAlign::Right ? rect.x + rect.w - line.width
                                              : rect.x + (rect.w - line.width) / 2;
    const float baseline = y + line.ascent;
    for (const Fragment& fragment : line.fragments) {
      if (fragment.text.empty()) continue;
      // Fragments of different sizes share the baseline, each starting its own ascent above it:
      // with a line ascent of 30, one with ascent 12 starts 18 pixels down. Whole pixels keep the
      // glyph pictures from being blurred by falling between them.
      const Vec2 topLeft{std::round(x), std::round(baseline - static_cast<float>(TTF_FontAscent(fragment.font)))};
      if (const GlyphAtlas* atlas = AtlasFor(fragment, style)) {
        quads_.clear();
        atlas->Layout(fragment.text, topLeft, quads_);
        painter_.DrawGlyphs(atlas->Sheet(), quads_, tint ? *tint : fragment.color);
      } else if (const CachedRun* run = Run(fragment, style.bold)) {
        const Rect dest{topLeft.x, topLeft.y, static_cast<float>(run->w), static_cast<float>(run->h)};
        painter_.DrawTexture(run->texture, nullptr, dest, tint ? *tint : fragment.color);
      }
      // Moves on even when no texture could be made, so the fragments after it keep their places.
      x += fragment.width;
    }
    y += line.height;
  }
}

}  // namespace eng
