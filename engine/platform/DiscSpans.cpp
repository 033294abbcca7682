/*
 * Draws soft-edged discs and rounded rectangles straight into the pixels of a 32-bit surface. For
 * discs, the radius is rounded to a step and looked up as a cached coverage mask, whose rows know
 * where their covered and solid runs begin and end. An opaque disc wholly inside the clip is drawn
 * from the mask's prepared rim list and solid runs, while the others go row by row with clipping.
 * Rounded rectangles use no mask: each row finds its wholly covered run by geometry and computes
 * coverage for the pixels on either side of it.
 */
#include "engine/platform/DiscSpans.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/PixelBlend.h"

namespace eng {
using blend::Blend;
using blend::Div255;
using blend::Spread;
namespace {
constexpr size_t kMaxMasks = 64;

// The rim of `mask` in pairs, padded with its middle pixel (wholly covered, so blending it gives
// the colour the solid fill writes there anyway).
void ListRim(DiscSpans::Mask& mask) {
  const int size = mask.size;
  auto add = [&](int x, int y) {
    const uint16_t level = mask.coverage[static_cast<size_t>(y) * size + x];
    mask.rimX.push_back(static_cast<int16_t>(x));
    mask.rimY.push_back(static_cast<int16_t>(y));
    // The level and its remainder to 255 are each stored four times, so a pair of pixels has eight
    // 16-bit values of both.
    mask.rimLevels.insert(mask.rimLevels.end(), 4, level);
    mask.rimRest.insert(mask.rimRest.end(), 4, static_cast<uint16_t>(255 - level));
  };
  for (int y = mask.firstRow; y < mask.endRow; ++y) {
    const DiscSpans::Row& row = mask.rows[y];
    // The rim is what lies on either side of the solid run. In a row without solid pixels that run
    // is empty at row.begin, so the second loop lists the whole row.
    for (int x = row.begin; x < row.solidBegin; ++x) add(x, y);
    for (int x = row.solidEnd; x < row.end; ++x) add(x, y);
  }
  // FillInside passes the number of pairs, so an odd last pixel would go undrawn.
  if (mask.rimX.size() % 2 != 0) add(size / 2, size / 2);
}
}  // namespace

// Radii that round to the same step share one mask.
int DiscSpans::KeyOf(float radius) { return static_cast<int>(std::lround(radius * kRadiusSteps)); }

const DiscSpans::Mask& DiscSpans::MaskFor(float radius) { return MaskOf(radius); }

DiscSpans::Mask& DiscSpans::MaskOf(float radius) {
  const int key = KeyOf(radius);
  if (auto found = masks_.find(key); found != masks_.end()) return found->second;
  // Drops every mask at once, which ends any reference handed out before. Fill holds one mask at a
  // time and replaces its pointer with the result of this call.
  if (masks_.size() >= kMaxMasks) masks_.clear();
  // Built from the key, not the radius asked for, so the mask does not depend on which radius came
  // first.
  const float r = static_cast<float>(key) / kRadiusSteps;
  Mask mask;
  // The size is even, so the disc's middle falls on a pixel corner, with at least one spare pixel
  // on each side. Radius 4.25 gives 5 * 2 + 2 = 12.
  mask.size = static_cast<int>(std::ceil(r)) * 2 + 2;
  const int size = mask.size;
  const float middle = static_cast<float>(size) / 2;
  mask.coverage.resize(static_cast<size_t>(size) * size);
  mask.rows.resize(size);
  for (int y = 0; y < size; ++y) {
    Row& row = mask.rows[y];
    // Starts past the last column so that min finds the first covered one; an end still at 0
    // afterwards means none was found.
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
    // Empty runs are made to begin where they end, so loops over them do nothing. Without solid
    // pixels the solid run sits at row.begin, and the whole row is then blended as its right-hand
    // rim.
    if (row.end == 0) row.begin = 0;
    if (row.solidEnd == 0) row.solidBegin = row.solidEnd = row.begin;
    if (row.end > 0) {
      // endRow is at least 1 once a covered row was seen, so 0 marks the first one.
      if (mask.endRow == 0) mask.firstRow = y;
      mask.endRow = y + 1;
    }
    mask.hasSolid = mask.hasSolid || row.solidEnd > row.solidBegin;
  }
  // The middle pixel pads the rim's pairs; a disc without one is drawn row by row.
  mask.hasSolid = mask.hasSolid && mask.coverage[static_cast<size_t>(size / 2) * size + size / 2] == 255;
  // Only FillInside reads the rim list, and it is used only for masks with hasSolid.
  if (mask.hasSolid) ListRim(mask);
  return masks_.emplace(key, std::move(mask)).first->second;
}

Vec2 DiscSpans::Placement(Vec2 center, int size) {
  const float half = static_cast<float>(size) / 2;
  // Rounds to whole pixels, so one mask serves every position. With size 12, a centre at 10.3
  // gives 4 and puts the disc's middle at 10; 10.6 gives 5 and puts it at 11.
  return {std::floor(center.x - half + 0.5f), std::floor(center.y - half + 0.5f)};
}

void DiscSpans::FillInside(uint32_t* topLeft, int pitch, Mask& mask, uint32_t solid) {
  // Offsets hold for one pitch only, counted in pixels: x 3, y 2 at pitch 640 is 1283. They are
  // kept with the mask and rebuilt when a frame of another pitch comes. Nothing is clipped here,
  // so the whole mask must lie inside the frame.
  if (mask.rimPitch != pitch) {
    mask.rimOffsets.resize(mask.rimX.size());
    for (size_t i = 0; i < mask.rimX.size(); ++i) mask.rimOffsets[i] = mask.rimY[i] * pitch + mask.rimX[i];
    mask.rimPitch = pitch;
  }
  blend::BlendScattered(topLeft, mask.rimOffsets.data(), mask.rimLevels.data(), mask.rimRest.data(),
                        mask.rimOffsets.size() / 2, blend::PairOf(solid));
  uint32_t* line = topLeft + static_cast<ptrdiff_t>(mask.firstRow) * pitch;
  for (int y = mask.firstRow; y < mask.endRow; ++y, line += pitch) {
    const Row& row = mask.rows[y];
    std::fill(line + row.solidBegin, line + row.solidEnd, solid);
  }
}

void DiscSpans::Fill(SDL_Surface* frame, const int clip[4], std::span<const Disc> discs, float alpha) {
  // Rows are stepped in whole 32-bit pixels, so the pitch must divide by 4.
  if (!frame || frame->format->BytesPerPixel != 4 || frame->pitch % 4 != 0) return;
  const int clipLeft = std::max(clip[0], 0), clipTop = std::max(clip[1], 0);
  const int clipRight = std::min(clip[0] + clip[2], frame->w), clipBottom = std::min(clip[1] + clip[3], frame->h);
  if (clipLeft >= clipRight || clipTop >= clipBottom) return;
  // True only if a lock was needed and taken, so the unlock at the end matches it. The pixel
  // pointer is read after locking, since it may not be valid before.
  const bool locked = SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) == 0;
  auto* pixels = static_cast<uint32_t*>(frame->pixels);
  const int pitch = frame->pitch / 4;
  // A volley is mostly discs of one size and colour: the mask and colour are looked up once a run.
  Mask* mask = nullptr;
  int maskKey = -1;
  Color color = colors::kClear;
  uint32_t a8 = 0, solid = 0;
  uint64_t source = 0;
  for (const Disc& disc : discs) {
    // Written this way round so that a NaN radius is skipped too. Discs above kMaxRadius are not
    // drawn.
    if (!(disc.radius > 0) || disc.radius > kMaxRadius) continue;
    // The test for a null mask makes the first disc work out its colour even if it equals the
    // starting value.
    if (!(disc.color == color) || !mask) {
      color = disc.color;
      a8 = color.WithAlpha(color.a * alpha).A8();
      // The colour is kept with full alpha; see-through drawing comes from the weight given to
      // Blend.
      solid = 0xFF000000u | (static_cast<uint32_t>(color.R8()) << 16) | (static_cast<uint32_t>(color.G8()) << 8) |
              color.B8();
      source = Spread(solid);
    }
    if (a8 == 0) continue;
    if (const int key = KeyOf(disc.radius); key != maskKey) {
      mask = &MaskOf(disc.radius);
      maskKey = key;
    }
    const Vec2 at = Placement(disc.center, mask->size);
    const int left = static_cast<int>(at.x), top = static_cast<int>(at.y);
    if (left >= clipRight || top >= clipBottom || left + mask->size <= clipLeft || top + mask->size <= clipTop) continue;
    // Only an opaque disc with its whole mask inside the clip can skip the clipping below.
    if (a8 == 255 && mask->hasSolid && left >= clipLeft && top >= clipTop && left + mask->size <= clipRight &&
        top + mask->size <= clipBottom) {
      FillInside(pixels + static_cast<ptrdiff_t>(top) * pitch + left, pitch, *mask, solid);
      continue;
    }
    const int y0 = std::max(top, clipTop), y1 = std::min(top + mask->size, clipBottom);
    // Counted in mask columns: a 12-pixel mask at left -3 with the clip starting at 0 draws
    // columns 3 to 11.
    const int x0 = std::max(left, clipLeft) - left, x1 = std::min(left + mask->size, clipRight) - left;
    for (int y = y0; y < y1; ++y) {
      const int my = y - top;
      const Row& row = mask->rows[my];
      const int begin = std::max<int>(row.begin, x0), end = std::min<int>(row.end, x1);
      if (begin >= end) continue;
      uint32_t* line = pixels + static_cast<ptrdiff_t>(y) * pitch + left;
      const uint8_t* levels = mask->coverage.data() + static_cast<size_t>(my) * mask->size;
      if (a8 < 255) {  // a see-through disc blends everywhere
        // Coverage and opacity multiply: level 128 at alpha 128 gives a weight of about 64.
        for (int x = begin; x < end; ++x) line[x] = Blend(line[x], source, Div255(levels[x] * a8));
        continue;
      }
      // Clamped into the visible part, so the three runs below meet without overlap and each pixel
      // is written once, even if the clip cuts through the solid run.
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
  // At most half the shorter side: a 100 by 20 rectangle asked for radius 15 gets 10.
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
    // Folds the pixel into one corner, measured from that corner's circle centre. For a 20 by 10
    // rectangle at 0, 0 with radius 4, the pixel centre 19.5, 9.5 gives 3.5 and 3.5, a distance of
    // 4.95, so it lies 0.95 outside.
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
    // Both start at x1, so in a row with no such run the first edge call covers everything and the
    // second nothing.
    int fullBegin = x1, fullEnd = x1;  // the wholly covered run of this row, if any
    if (ihx > 0 && dy <= ihy) {
      const float qy = dy - (ihy - ir);
      // Rows between the corner centres take the full half width, others the chord of the corner
      // circle. In the 20 by 10 example row 0 has qy 3.5 and ir 3.5, so half is 6 and the run is
      // columns 4 to 15.
      const float half = qy <= 0 ? ihx : (ihx - ir) + std::sqrt(std::max(ir * ir - qy * qy, 0.0f));
      fullBegin = std::clamp(static_cast<int>(std::ceil(cx - half - 0.5f)), x0, x1);
      fullEnd = std::clamp(static_cast<int>(std::floor(cx + half - 0.5f)) + 1, fullBegin, x1);
    }
    auto edge = [&](int from, int to) {
      for (int x = from; x < to; ++x) {
        const auto level = static_cast<uint32_t>(std::lround(coverage(static_cast<float>(x) + 0.5f, py) * 255));
        if (level == 0) continue;
        const uint32_t a = Div255(level * a8);
        // Full weight writes the colour directly, without reading the pixel below.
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
