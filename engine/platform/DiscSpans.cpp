#include "engine/platform/DiscSpans.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr size_t kMaxMasks = 64;

// x / 255 rounded down, exact for x up to 255 * 255.
inline uint32_t Div255(uint32_t x) { return (x + (x >> 8) + 1) >> 8; }

// A pixel's four channels spread into the four 16-bit lanes of a word, so that one multiply
// scales them all (each lane holds up to 255 * 255), and back.
inline uint64_t Spread(uint32_t pixel) {
  uint64_t x = pixel;
  x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
  return (x | (x << 8)) & 0x00FF00FF00FF00FFull;
}
inline uint32_t Gather(uint64_t x) {
  x &= 0x00FF00FF00FF00FFull;
  x = (x | (x >> 8)) & 0x0000FFFF0000FFFFull;
  return static_cast<uint32_t>(x | (x >> 16));
}

// An opaque colour (`source` spread) over a destination pixel with coverage `a` (0..255), as the
// renderer blends a tinted texture: each channel source * a + destination * (255 - a), over 255.
inline uint32_t Blend(uint32_t dst, uint64_t source, uint32_t a) {
  constexpr uint64_t kLanes = 0x00FF00FF00FF00FFull, kOnes = 0x0001000100010001ull;
  const uint64_t sum = source * a + Spread(dst) * (255 - a);
  return Gather((sum + ((sum >> 8) & kLanes) + kOnes) >> 8);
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
    const uint32_t solid = 0xFF000000u | (static_cast<uint32_t>(c.R8()) << 16) | (static_cast<uint32_t>(c.G8()) << 8) | c.B8();
    const uint64_t source = Spread(solid);
    const int y0 = std::max(top, clipTop), y1 = std::min(top + mask.size, clipBottom);
    const int x0 = std::max(left, clipLeft) - left, x1 = std::min(left + mask.size, clipRight) - left;
    for (int y = y0; y < y1; ++y) {
      const int my = y - top;
      const Row& row = mask.rows[my];
      const int begin = std::max<int>(row.begin, x0), end = std::min<int>(row.end, x1);
      if (begin >= end) continue;
      auto* line = reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * frame->pitch) + left;
      const uint8_t* levels = mask.coverage.data() + static_cast<size_t>(my) * mask.size;
      if (a8 < 255) {  // a see-through disc blends everywhere
        for (int x = begin; x < end; ++x) line[x] = Blend(line[x], source, Div255(levels[x] * a8));
        continue;
      }
      const int solidBegin = std::clamp<int>(row.solidBegin, begin, end);
      const int solidEnd = std::clamp<int>(row.solidEnd, begin, end);
      for (int x = begin; x < solidBegin; ++x) line[x] = Blend(line[x], source, levels[x]);
      std::fill(line + solidBegin, line + solidEnd, solid);
      for (int x = solidEnd; x < end; ++x) line[x] = Blend(line[x], source, levels[x]);
    }
  }
  if (locked) SDL_UnlockSurface(frame);
}

void DiscSpans::FillRoundedRect(SDL_Surface* frame, const int clip[4], Rect rect, float radius, Color color,
                                float alpha, bool soft) {
  if (!frame || frame->format->BytesPerPixel != 4 || rect.w <= 0 || rect.h <= 0) return;
  const uint32_t a8 = color.WithAlpha(color.a * alpha).A8();
  if (a8 == 0) return;
  const float hx = rect.w / 2, hy = rect.h / 2, cx = rect.x + hx, cy = rect.y + hy;
  const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
  const float reach = soft ? kFeatherPixels / 2 : 0.0f;  // how far past the outline coverage goes
  const int x0 = std::max({clip[0], 0, static_cast<int>(std::floor(rect.x - reach))});
  const int x1 = std::min({clip[0] + clip[2], frame->w, static_cast<int>(std::ceil(rect.x + rect.w + reach))});
  const int y0 = std::max({clip[1], 0, static_cast<int>(std::floor(rect.y - reach))});
  const int y1 = std::min({clip[1] + clip[3], frame->h, static_cast<int>(std::ceil(rect.y + rect.h + reach))});
  if (x0 >= x1 || y0 >= y1) return;
  const uint32_t solid = 0xFF000000u | (static_cast<uint32_t>(color.R8()) << 16) |
                         (static_cast<uint32_t>(color.G8()) << 8) | color.B8();
  const uint64_t source = Spread(solid);
  // Signed distance from a pixel centre to the outline (below 0 inside), and its coverage.
  auto coverage = [&](float px, float py) {
    const float qx = std::fabs(px - cx) - (hx - r), qy = std::fabs(py - cy) - (hy - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    const float d = outside + std::min(std::max(qx, qy), 0.0f) - r;
    return soft ? Clamp01(reach - d) : (d <= 0 ? 1.0f : 0.0f);
  };
  // Pixels whose centre lies a half pixel inside the outline are wholly covered.
  const float ihx = hx - 0.5f, ihy = hy - 0.5f, ir = std::max(r - 0.5f, 0.0f);
  const bool locked = SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) == 0;
  for (int y = y0; y < y1; ++y) {
    auto* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) + static_cast<ptrdiff_t>(y) * frame->pitch);
    const float py = static_cast<float>(y) + 0.5f, dy = std::fabs(py - cy);
    int fullBegin = x1, fullEnd = x1;  // the wholly covered run of this row, if any
    if (ihx > 0 && dy <= ihy) {
      const float qy = dy - (ihy - ir);
      const float half = qy <= 0 ? ihx : (ihx - ir) + std::sqrt(std::max(ir * ir - qy * qy, 0.0f));
      fullBegin = std::clamp(static_cast<int>(std::ceil(cx - half - 0.5f)), x0, x1);
      fullEnd = std::clamp(static_cast<int>(std::floor(cx + half - 0.5f)) + 1, fullBegin, x1);
    }
    auto edge = [&](int from, int to) {
      for (int x = from; x < to; ++x) {
        const auto level = static_cast<uint32_t>(std::lround(coverage(static_cast<float>(x) + 0.5f, py) * 255));
        if (level == 0) continue;
        const uint32_t a = Div255(level * a8);
        line[x] = a >= 255 ? solid : Blend(line[x], source, a);
      }
    };
    edge(x0, fullBegin);
    if (a8 == 255) {
      std::fill(line + fullBegin, line + fullEnd, solid);
    } else {
      for (int x = fullBegin; x < fullEnd; ++x) line[x] = Blend(line[x], source, a8);
    }
    edge(fullEnd, x1);
  }
  if (locked) SDL_UnlockSurface(frame);
}

}  // namespace eng
