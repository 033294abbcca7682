#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

/// Glyph images side by side on one sheet: a white texture with the coverage in its alpha, and the
/// same coverage in memory (one byte a pixel) for drawing straight into a software frame.
struct GlyphSheet {
  SDL_Texture* texture = nullptr;
  const uint8_t* coverage = nullptr;
  int width = 0, height = 0;  // pixels; the coverage is `width` bytes a row
};

/// One glyph of a run: its image on the sheet and the pixel it goes to on screen (its top-left).
struct GlyphQuad {
  int16_t sheetX = 0, sheetY = 0, w = 0, h = 0;
  float x = 0, y = 0;
  bool operator==(const GlyphQuad&) const = default;
};

/// The glyphs numbers are written with, of one font at one pixel size, on one sheet, and runs of them
/// laid out as SDL_ttf lays out and renders a run: a run drawn from its glyphs is the picture of the
/// run rendered whole. Built with SDL_ttf; owns its texture and pixels.
class GlyphAtlas {
 public:
  /// Every character an atlas holds.
  static constexpr std::string_view kCharacters = "0123456789";
  /// Null (logged) when the glyphs could not be rendered or put on a texture.
  [[nodiscard]] static std::unique_ptr<GlyphAtlas> Make(TTF_Font* font, SDL_Renderer* renderer);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  /// Whether `text` (not empty) is made only of the atlas's characters.
  [[nodiscard]] static bool Covers(std::string_view text);
  /// Appends the glyphs of `text` (Covers) with the run's top-left pixel at `origin`.
  void Layout(std::string_view text, Vec2 origin, std::vector<GlyphQuad>& quads) const;
  [[nodiscard]] const GlyphSheet& Sheet() const { return sheet_; }

 private:
  struct Glyph {
    int sheetX = 0, w = 0;
    int origin = 0;  // the pen's column inside the glyph's image
    int left = 0;    // where the ink starts from the pen (may be negative)
    int advance = 0;
  };
  GlyphAtlas() = default;

  Glyph glyphs_[kCharacters.size()];
  int kerning_[kCharacters.size()][kCharacters.size()] = {};  // pixels between a pair, first then second
  std::vector<uint8_t> coverage_;
  GlyphSheet sheet_;
};

}  // namespace eng
