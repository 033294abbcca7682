#include "engine/platform/GlyphSpans.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/platform/PixelBlend.h"

namespace eng {
namespace {
using blend::Div255;
using blend::Scale;

int Pixel(float at) { return static_cast<int>(std::floor(at + 0.5f)); }
}  // namespace

void BlendGlyphRun(SDL_Surface* frame, const int clip[4], const GlyphSheet& sheet, std::span<const GlyphQuad> quads,
                   const uint8_t tint[4], std::vector<uint8_t>& ink) {
  if (!frame || frame->format->BytesPerPixel != 4 || !sheet.coverage || quads.empty() || tint[3] == 0) return;
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (const GlyphQuad& q : quads) {
    left = std::min(left, Pixel(q.x)), top = std::min(top, Pixel(q.y));
    right = std::max(right, Pixel(q.x) + q.w), bottom = std::max(bottom, Pixel(q.y) + q.h);
  }
  const int x0 = std::max({left, clip[0], 0}), x1 = std::min({right, clip[0] + clip[2], frame->w});
  const int y0 = std::max({top, clip[1], 0}), y1 = std::min({bottom, clip[1] + clip[3], frame->h});
  if (x0 >= x1 || y0 >= y1) return;
  // As the renderer blits a tinted texture: the coverage times the tint's opacity, each colour
  // channel times that (the source made premultiplied), then the destination times what is left.
  const uint32_t colour = (static_cast<uint32_t>(tint[0]) << 16) | (static_cast<uint32_t>(tint[1]) << 8) | tint[2];
  const uint32_t opacity = tint[3];
  const bool locked = SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) == 0;
  // Blends the coverage `levels` (a row `stride` bytes, its pixel (0, 0) at the frame's (ox, oy)) inside
  // the box x0..x1, y0..y1 (frame pixels).
  auto blendArea = [&](const uint8_t* levels, int stride, int ox, int oy, int bx0, int bx1, int by0, int by1) {
    for (int y = by0; y < by1; ++y) {
      auto* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) + static_cast<ptrdiff_t>(y) * frame->pitch);
      const uint8_t* row = levels + static_cast<ptrdiff_t>(y - oy) * stride - ox;
      for (int x = bx0; x < bx1; ++x) {
        if (row[x] == 0) continue;
        const uint32_t a = Div255(row[x] * opacity);
        if (a == 255) {
          line[x] = 0xFF000000u | colour;
        } else if (a > 0) {
          line[x] = ((a << 24) | Scale(colour, a)) + Scale(line[x], 255 - a);
        }
      }
    }
  };
  // Glyph images side by side (the usual case) are blended straight from the sheet; overlapping
  // ones are first gathered into the run's own coverage.
  bool apart = true;
  for (size_t i = 1; i < quads.size() && apart; ++i)
    for (size_t j = 0; j < i && apart; ++j) {
      const GlyphQuad &p = quads[i], &q = quads[j];
      apart = Pixel(p.x) >= Pixel(q.x) + q.w || Pixel(q.x) >= Pixel(p.x) + p.w || Pixel(p.y) >= Pixel(q.y) + q.h ||
              Pixel(q.y) >= Pixel(p.y) + p.h;
    }
  if (apart) {
    for (const GlyphQuad& q : quads) {
      const int qx = Pixel(q.x), qy = Pixel(q.y);
      const uint8_t* levels = sheet.coverage + static_cast<size_t>(q.sheetY) * sheet.width + q.sheetX;
      blendArea(levels, sheet.width, qx, qy, std::max(x0, qx), std::min(x1, qx + q.w), std::max(y0, qy),
                std::min(y1, qy + q.h));
    }
  } else {
    const int width = right - left;
    ink.assign(static_cast<size_t>(width) * (bottom - top), 0);
    for (const GlyphQuad& q : quads) {
      const int qx = Pixel(q.x) - left, qy = Pixel(q.y) - top;
      for (int y = 0; y < q.h; ++y) {
        const uint8_t* from = sheet.coverage + static_cast<size_t>(q.sheetY + y) * sheet.width + q.sheetX;
        uint8_t* to = ink.data() + static_cast<size_t>(qy + y) * width + qx;
        for (int x = 0; x < q.w; ++x) to[x] |= from[x];
      }
    }
    blendArea(ink.data(), width, left, top, x0, x1, y0, y1);
  }
  if (locked) SDL_UnlockSurface(frame);
}

}  // namespace eng
