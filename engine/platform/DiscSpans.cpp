#include "engine/platform/DiscSpans.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr size_t kMaxMasks = 64;

// One colour over a destination pixel, as the renderer blends a tinted texture: the source's
// alpha `a` (0..255) scales the straight colour `rgb` (0x00RRGGBB), then the destination keeps 255 - a.
inline uint32_t Blend(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  const uint32_t keep = 255 - a;
  const uint32_t dr = (dst >> 16) & 0xFF, dg = (dst >> 8) & 0xFF, db = dst & 0xFF, da = dst >> 24;
  const uint32_t outR = r * a / 255 + keep * dr / 255;
  const uint32_t outG = g * a / 255 + keep * dg / 255;
  const uint32_t outB = b * a / 255 + keep * db / 255;
  const uint32_t outA = a + keep * da / 255;
  return (outA << 24) | (outR << 16) | (outG << 8) | outB;
}
}  // namespace

int DiscSpans::KeyOf(float radius) { return static_cast<int>(std::lround(radius * kRadiusSteps)); }

const DiscSpans::Mask& DiscSpans::MaskFor(float radius) {
  const int key = KeyOf(radius);
  if (auto found = masks_.find(key); found != masks_.end()) return found->second;
  if (masks_.size() >= kMaxMasks) masks_.clear();
  const float r = static_cast<float>(key) / kRadiusSteps;
  Mask mask;
  mask.size = static_cast<int>(std::ceil(r)) * 2 + 2;
  const int size = mask.size;
  const float middle = static_cast<float>(size) / 2;
  mask.coverage.resize(static_cast<size_t>(size) * size);
  mask.rows.resize(size);
  for (int y = 0; y < size; ++y) {
    Row& row = mask.rows[y];
    row.begin = row.solidBegin = static_cast<int16_t>(size);
    for (int x = 0; x < size; ++x) {
      const float distance = std::hypot(static_cast<float>(x) + 0.5f - middle, static_cast<float>(y) + 0.5f - middle);
      const auto level = static_cast<uint8_t>(std::lround(Clamp01(r - distance + kFeatherPixels / 2) * 255));
      mask.coverage[static_cast<size_t>(y) * size + x] = level;
      if (level > 0) {
        row.begin = std::min<int16_t>(row.begin, static_cast<int16_t>(x));
        row.end = static_cast<int16_t>(x + 1);
      }
      if (level == 255) {
        row.solidBegin = std::min<int16_t>(row.solidBegin, static_cast<int16_t>(x));
        row.solidEnd = static_cast<int16_t>(x + 1);
      }
    }
    if (row.end == 0) row.begin = 0;
    if (row.solidEnd == 0) row.solidBegin = row.solidEnd = row.begin;
  }
  return masks_.emplace(key, std::move(mask)).first->second;
}

Vec2 DiscSpans::Placement(Vec2 center, int size) {
  const float half = static_cast<float>(size) / 2;
  return {std::floor(center.x - half + 0.5f), std::floor(center.y - half + 0.5f)};
}

void DiscSpans::Fill(SDL_Surface* frame, const int clip[4], std::span<const Disc> discs, float alpha) {
  if (!frame || frame->format->BytesPerPixel != 4) return;
  const int clipLeft = std::max(clip[0], 0), clipTop = std::max(clip[1], 0);
  const int clipRight = std::min(clip[0] + clip[2], frame->w), clipBottom = std::min(clip[1] + clip[3], frame->h);
  if (clipLeft >= clipRight || clipTop >= clipBottom) return;
  const bool locked = SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) == 0;
  auto* pixels = static_cast<uint8_t*>(frame->pixels);
  for (const Disc& disc : discs) {
    if (!(disc.radius > 0) || disc.radius > kMaxRadius) continue;
    const Color c = disc.color;
    const uint32_t a8 = c.WithAlpha(c.a * alpha).A8();
    if (a8 == 0) continue;
    const Mask& mask = MaskFor(disc.radius);
    const Vec2 at = Placement(disc.center, mask.size);
    const int left = static_cast<int>(at.x), top = static_cast<int>(at.y);
    if (left >= clipRight || top >= clipBottom || left + mask.size <= clipLeft || top + mask.size <= clipTop) continue;
    const uint32_t r = c.R8(), g = c.G8(), b = c.B8();
    const uint32_t solid = 0xFF000000u | (r << 16) | (g << 8) | b;
    const int y0 = std::max(top, clipTop), y1 = std::min(top + mask.size, clipBottom);
    const int x0 = std::max(left, clipLeft) - left, x1 = std::min(left + mask.size, clipRight) - left;
    for (int y = y0; y < y1; ++y) {
      const int my = y - top;
      const Row& row = mask.rows[my];
      const int begin = std::max<int>(row.begin, x0), end = std::min<int>(row.end, x1);
      if (begin >= end) continue;
      auto* line = reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * frame->pitch) + left;
      const uint8_t* levels = mask.coverage.data() + static_cast<size_t>(my) * mask.size;
      int solidBegin = std::clamp<int>(row.solidBegin, begin, end), solidEnd = std::clamp<int>(row.solidEnd, begin, end);
      if (a8 < 255) solidBegin = solidEnd = end;  // a see-through disc blends everywhere
      for (int x = begin; x < solidBegin; ++x) line[x] = Blend(line[x], r, g, b, levels[x] * a8 / 255);
      std::fill(line + solidBegin, line + solidEnd, solid);
      for (int x = solidEnd; x < end; ++x) line[x] = Blend(line[x], r, g, b, levels[x] * a8 / 255);
    }
  }
  if (locked) SDL_UnlockSurface(frame);
}

}  // namespace eng
