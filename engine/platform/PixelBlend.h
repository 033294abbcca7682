#pragma once
// Blending an opaque colour over 32-bit pixels in memory (any channel order: every channel is
// treated alike), as the renderer blends a tinted texture: each channel
// (source * a + destination * (255 - a)) / 255, rounded down exactly, for a coverage a in 0..255.
#include <cstdint>
#include <cstring>

namespace eng::blend {

/// x / 255 rounded down, exact for x up to 255 * 255.
inline uint32_t Div255(uint32_t x) { return (x + (x >> 8) + 1) >> 8; }

/// A pixel's four channels spread into the four 16-bit lanes of a word, so that one multiply
/// scales them all (each lane holds up to 255 * 255), and back.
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

/// Each 16-bit lane of `x` (up to 255 * 255) over 255, rounded down as Div255, gathered into a pixel.
inline uint32_t GatherDiv255(uint64_t x) {
  constexpr uint64_t kLanes = 0x00FF00FF00FF00FFull, kOnes = 0x0001000100010001ull;
  return Gather((x + ((x >> 8) & kLanes) + kOnes) >> 8);
}

/// One pixel: `source` is the colour spread (Spread), `a` its coverage.
inline uint32_t Blend(uint32_t dst, uint64_t source, uint32_t a) {
  return GatherDiv255(source * a + Spread(dst) * (255 - a));
}

/// Each channel of `pixel` times `a` (0..255), over 255 rounded down.
inline uint32_t Scale(uint32_t pixel, uint32_t a) { return GatherDiv255(Spread(pixel) * a); }

// Two pixels at a time in eight 16-bit lanes: GCC's and Clang's vector types, which become SIMD
// instructions where the target has them (SSE2, NEON, wasm SIMD) and plain code elsewhere.
using Lanes16 = uint16_t __attribute__((vector_size(16)));
using Bytes8 = uint8_t __attribute__((vector_size(8)));

/// The lanes of two pixels of one colour.
inline Lanes16 PairOf(uint32_t pixel) {
  const uint64_t both = pixel | (static_cast<uint64_t>(pixel) << 32);
  Bytes8 bytes;
  std::memcpy(&bytes, &both, sizeof bytes);
  return __builtin_convertvector(bytes, Lanes16);
}

/// Blends `source` (PairOf) over the pixels at base[offsets[2k]] and base[offsets[2k + 1]] for
/// every pair k < pairs, with per-lane coverage `levels` and its complement `rest` (8 lanes a pair).
/// The pixels must be distinct.
inline void BlendScattered(uint32_t* base, const int32_t* offsets, const uint16_t* levels, const uint16_t* rest,
                           size_t pairs, Lanes16 source) {
  for (size_t k = 0; k < pairs; ++k) {
    uint32_t* p0 = base + offsets[2 * k];
    uint32_t* p1 = base + offsets[2 * k + 1];
    const uint64_t both = *p0 | (static_cast<uint64_t>(*p1) << 32);
    Bytes8 bytes;
    std::memcpy(&bytes, &both, sizeof bytes);
    Lanes16 a, na;
    std::memcpy(&a, levels + 8 * k, sizeof a);
    std::memcpy(&na, rest + 8 * k, sizeof na);
    Lanes16 sum = source * a + __builtin_convertvector(bytes, Lanes16) * na;
    sum = (sum + (sum >> 8) + 1) >> 8;
    const Bytes8 out = __builtin_convertvector(sum, Bytes8);
    uint64_t result;
    std::memcpy(&result, &out, sizeof result);
    *p0 = static_cast<uint32_t>(result);
    *p1 = static_cast<uint32_t>(result >> 32);
  }
}

}  // namespace eng::blend
