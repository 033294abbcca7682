/*
 * Renders each digit once with SDL_ttf, packs the images on one sheet and places runs of digits
 * from it. Make measures kerning and glyphs, then writes the same coverage to a texture and to a
 * byte array. Layout later turns text into quads that point into that sheet, using the stored
 * advances and kerning without touching the font again. Text has to pass Covers before it goes to
 * Layout.
 */
#include "engine/platform/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "engine/services/Log.h"

namespace eng {
namespace {
constexpr int kGapPixels = 1;  // between images on the sheet, so no filtering borrows a neighbour's ink

// The index found here is shared by the glyph table, both sides of the kerning table and the
// images in Make; -1 means the character is not held.
int IndexOf(char ch) {
  const size_t at = GlyphAtlas::kCharacters.find(ch);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}
}  // namespace

bool GlyphAtlas::Covers(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return IndexOf(ch) >= 0; });
}

std::unique_ptr<GlyphAtlas> GlyphAtlas::Make(TTF_Font* font, SDL_Renderer* renderer) {
  if (!font || !renderer) return nullptr;
  std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas);
  // With kerning off in the font the table keeps its zeros, and Layout adds nothing between pairs.
  if (TTF_GetFontKerning(font) != 0)
    for (size_t first = 0; first < kCharacters.size(); ++first)
      for (size_t second = 0; second < kCharacters.size(); ++second)
        atlas->kerning_[first][second] = TTF_GetFontKerningSizeGlyphs32(
            font, static_cast<Uint32>(kCharacters[first]), static_cast<Uint32>(kCharacters[second]));
  // Each glyph is rendered alone, as SDL_ttf renders a run of one: the same image, its pen where
  // the run's first pen would be.
  SDL_Surface* images[kCharacters.size()] = {};
  // Slots not rendered yet are null, which SDL_FreeSurface ignores, so this also serves a failure
  // halfway through.
  auto freeImages = [&] {
    for (SDL_Surface* image : images) SDL_FreeSurface(image);
  };
  int width = 0, height = 0;
  for (size_t i = 0; i < kCharacters.size(); ++i) {
    const auto ch = static_cast<Uint32>(kCharacters[i]);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    SDL_Surface* rendered = TTF_GlyphMetrics32(font, ch, &minX, &maxX, &minY, &maxY, &advance) == 0
                                ? TTF_RenderGlyph32_Blended(font, ch, SDL_Color{255, 255, 255, 255})
                                : nullptr;
    images[i] = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(rendered);
    if (!images[i]) {
      Log::Error(std::string("Text: could not render the glyph '") + kCharacters[i] + "': " + TTF_GetError());
      freeImages();
      return nullptr;
    }
    Glyph& glyph = atlas->glyphs_[i];
    // Images go left to right with a gap after each: widths of 10 and 12 start at 0 and 11 and
    // make the sheet 24 wide.
    glyph.sheetX = width;
    glyph.w = images[i]->w;
    glyph.left = minX;
    // Ink that starts left of the pen moves the pen into the image: a left of -2 puts it at column
    // 2, while a left of 3 keeps it at column 0.
    glyph.origin = std::max(0, -minX);
    glyph.advance = advance;
    width += images[i]->w + kGapPixels;
    height = std::max(height, images[i]->h);
  }
  atlas->coverage_.assign(static_cast<size_t>(width) * height, 0);
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (sheet) {
    // Clear pixels are white too, so filtering at a glyph's edge does not pull in a dark colour.
    SDL_FillRect(sheet, nullptr, 0x00FFFFFFu);
    for (size_t i = 0; i < kCharacters.size(); ++i) {
      const SDL_Surface* image = images[i];
      for (int y = 0; y < image->h; ++y) {
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(sheet->pixels) + y * sheet->pitch) + atlas->glyphs_[i].sheetX;
        uint8_t* levels = atlas->coverage_.data() + static_cast<size_t>(y) * width + atlas->glyphs_[i].sheetX;
        for (int x = 0; x < image->w; ++x) {
          // The top byte of an ARGB pixel is its alpha, which for white text is the coverage.
          // Shorter images leave the rows below them at zero.
          levels[x] = static_cast<uint8_t>(from[x] >> 24);
          to[x] = (from[x] & 0xFF000000u) | 0x00FFFFFFu;
        }
      }
    }
  }
  freeImages();
  atlas->sheet_.texture = sheet ? SDL_CreateTextureFromSurface(renderer, sheet) : nullptr;
  SDL_FreeSurface(sheet);
  if (!atlas->sheet_.texture) {
    Log::Error(std::string("Text: could not make a glyph sheet: ") + SDL_GetError());
    return nullptr;
  }
  // Points into the atlas's own vector, so the sheet must not be used after the atlas is
  // destroyed.
  atlas->sheet_.coverage = atlas->coverage_.data();
  atlas->sheet_.width = width;
  atlas->sheet_.height = height;
  return atlas;
}

GlyphAtlas::~GlyphAtlas() {
  if (sheet_.texture) SDL_DestroyTexture(sheet_.texture);
}

// Works in two passes, because the left edge of the ink is known only after the whole run has been
// walked. Quads already in the list are left alone. A character outside the atlas would index the
// tables with -1, so the caller must check Covers first.
void GlyphAtlas::Layout(std::string_view text, Vec2 origin, std::vector<GlyphQuad>& quads) const {
  // SDL_ttf puts each pen a whole advance (with kerning) after the last, and starts the run's image
  // far enough left for any ink before the first pen.
  const size_t first = quads.size();
  int pen = 0, inkLeft = 0, previous = -1;
  for (char ch : text) {
    const int index = IndexOf(ch);
    const Glyph& glyph = glyphs_[index];
    if (previous >= 0) pen += glyphs_[previous].advance + kerning_[previous][index];
    // Starts at 0 and only goes down, so a run whose ink begins right of the pen keeps that space.
    inkLeft = std::min(inkLeft, pen + glyph.left);
    quads.push_back({static_cast<int16_t>(glyph.sheetX), 0, static_cast<int16_t>(glyph.w),
                     static_cast<int16_t>(sheet_.height), static_cast<float>(pen - glyph.origin), 0});
    previous = index;
  }
  for (size_t i = first; i < quads.size(); ++i) {
    // If the first glyph has a left of -2, its quad starts at -2 and the run's ink edge is -2 as
    // well, so the shift puts it exactly at the origin.
    quads[i].x += origin.x - static_cast<float>(inkLeft);
    quads[i].y = origin.y;
  }
}

}  // namespace eng
