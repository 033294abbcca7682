#include "engine/platform/GlyphSpans.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/platform/PixelBlend.h"

namespace eng {
namespace {
using blend::Div255;

int Pixel(float at) { return static_cast<int>(std::floor(at + 0.5f)); }

// Each channel of `pixel` times `a`, over 255 rounded down.
uint32_t Scaled(uint32_t pixel, uint32_t a) {
  constexpr uint64_t kLanes = 0x00FF00FF00FF00FFull, kOnes = 0x0001000100010001ull;
  const uint64_t product = blend::Spread(pixel) * a;
  return blend::Gather((product + ((product >> 8) & kLanes) + kOnes) >> 8);
}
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
  // As the renderer blits a tinted texture: the coverage times the tint's opacity, each colour
  // channel times that (the source made premultiplied), then the destination times what is left.
  const uint32_t colour = (static_cast<uint32_t>(tint[0]) << 16) | (static_cast<uint32_t>(tint[1]) << 8) | tint[2];
  const uint32_t opacity = tint[3];
  const bool locked = SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) == 0;
  for (int y = y0; y < y1; ++y) {
    auto* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) + static_cast<ptrdiff_t>(y) * frame->pitch);
    const uint8_t* levels = ink.data() + static_cast<size_t>(y - top) * width - left;
    for (int x = x0; x < x1; ++x) {
      if (levels[x] == 0) continue;
      const uint32_t a = Div255(levels[x] * opacity);
      if (a == 0) continue;
      const uint32_t source = (a << 24) | (a == 255 ? colour : Scaled(colour, a));
      line[x] = source + Scaled(line[x], 255 - a);
    }
  }
  if (locked) SDL_UnlockSurface(frame);
}

}  // namespace eng
