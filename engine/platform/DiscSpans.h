#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

struct SDL_Surface;

namespace eng {

/// One disc of a batch, in screen pixels (y down).
struct Disc {
  Vec2 center;
  float radius = 0;
  Color color;
};

/// Smoothly edged discs of up to `kMaxRadius` pixels, as coverage masks kept per quarter pixel of
/// radius, and their fill straight into a 32-bit ARGB frame in memory: row spans, the rim blended and
/// the opaque middle stored, with the result the renderer gives a tinted disc texture.
class DiscSpans {
 public:
  static constexpr float kMaxRadius = 48.0f;
  /// The soft edge of every painted shape, in pixels.
  static constexpr float kFeatherPixels = 1.0f;
  static constexpr int kRadiusSteps = 4;  // masks every quarter pixel of radius

  /// Rows of one disc's mask: where its coverage starts and ends, and its fully covered middle.
  struct Row {
    int16_t begin = 0, end = 0, solidBegin = 0, solidEnd = 0;
  };
  struct Mask {
    int size = 0;  // square side in pixels, the disc centred in it
    std::vector<uint8_t> coverage;  // size * size, row by row
    std::vector<Row> rows;
    int firstRow = 0, endRow = 0;  // the rows that hold any coverage
    // The partly covered pixels (the rim) in pairs, padded with a wholly covered one: where they
    // lie in the frame from the square's top-left pixel (for frames of `rimPitch` pixels a row),
    // and their coverage and its complement, repeated for the four channels.
    std::vector<int16_t> rimX, rimY;
    std::vector<int32_t> rimOffsets;
    std::vector<uint16_t> rimLevels, rimRest;
    int rimPitch = 0;
    bool hasSolid = false;
  };

  /// The radius in steps under which a disc's mask (and texture) is kept.
  [[nodiscard]] static int KeyOf(float radius);
  /// The mask of discs of `radius` (rounded to a quarter pixel); built on first use.
  const Mask& MaskFor(float radius);
  /// Where a disc's mask square lands on the frame: its top-left pixel, rounded as the renderer
  /// places a texture of that size.
  [[nodiscard]] static Vec2 Placement(Vec2 center, int size);

  /// Fills `discs` (radius in (0, kMaxRadius]; others are skipped) into `frame` inside `clip`
  /// (x, y, w, h in pixels), each colour's alpha times `alpha`.
  void Fill(SDL_Surface* frame, const int clip[4], std::span<const Disc> discs, float alpha);
  /// Fills an upright rounded rect (the radius at most half its shorter side) into `frame` inside
  /// `clip`: a soft edge a pixel wide when `soft`, else hard; its colour's alpha times `alpha`.
  static void FillRoundedRect(SDL_Surface* frame, const int clip[4], Rect rect, float radius, Color color,
                              float alpha, bool soft);

 private:
  Mask& MaskOf(float radius);
  /// An opaque disc whose square lies wholly inside the frame, from its top-left pixel.
  static void FillInside(uint32_t* topLeft, int pitch, Mask& mask, uint32_t solid);

  std::map<int, Mask> masks_;  // by radius in quarter pixels
};

}  // namespace eng
