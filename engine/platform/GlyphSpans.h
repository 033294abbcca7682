#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/platform/GlyphAtlas.h"

struct SDL_Surface;

namespace eng {

/// Blends one run of glyphs from `sheet` straight into a 32-bit ARGB `frame` inside `clip` (x, y, w, h
/// in pixels), tinted by `r, g, b` with opacity `a` (0..255), with the result the renderer gives the
/// run's texture drawn with that tint. The run's ink is first gathered into `ink` (scratch kept by
/// the caller), where glyphs overlap their coverage OR-ed together as SDL_ttf lays a run.
void BlendGlyphRun(SDL_Surface* frame, const int clip[4], const GlyphSheet& sheet, std::span<const GlyphQuad> quads,
                   const uint8_t tint[4], std::vector<uint8_t>& ink);

}  // namespace eng
