/*
 * Reads rendered PNG files back so tests can compare single pixels. PngImage decodes the whole
 * file into packed 32-bit values in its constructor, At unpacks one of them into an Rgba, and
 * PixelNear turns a comparison into a GoogleTest result that prints both colours on failure.
 */
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace testsupport {

/// Straight 8-bit RGBA of one pixel.
struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  // Exact on all four channels, alpha included, unlike PixelNear.
  bool operator==(const Rgba&) const = default;
};

/// Whether every channel of `actual` is within `tolerance` of `expected`; alpha counts only
/// when `compareAlpha` is set.
inline ::testing::AssertionResult PixelNear(Rgba actual, Rgba expected, int tolerance, bool compareAlpha) {
  // The limit is inclusive: with tolerance 2, 10 matches 12 but not 13.
  const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
      (!compareAlpha || close(actual.a, expected.a)))
    return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  failure << "pixel (" << actual.r << "," << actual.g << "," << actual.b;
  if (compareAlpha) failure << "," << actual.a;
  failure << ") expected (" << expected.r << "," << expected.g << "," << expected.b;
  if (compareAlpha) failure << "," << expected.a;
  return failure << ")";
}

/// A PNG read back from disk with IMG_Load; empty (w == 0) when it cannot be read.
class PngImage {
 public:
  explicit PngImage(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return;
    // One fixed format lets At use the same shifts whatever layout the PNG had.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return;
    w_ = argb->w;
    h_ = argb->h;
    pixels_.resize(static_cast<size_t>(w_) * h_);
    for (int y = 0; y < h_; ++y) {
      // Rows are stepped by pitch in bytes, since a surface may pad its rows beyond w * 4.
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
      for (int x = 0; x < w_; ++x) pixels_[static_cast<size_t>(y) * w_ + x] = row[x];
    }
    SDL_FreeSurface(argb);
  }

  [[nodiscard]] int Width() const { return w_; }
  [[nodiscard]] int Height() const { return h_; }
  [[nodiscard]] Rgba At(int x, int y) const {
    // The position must lie inside the image, so check Width first after a load that may have
    // failed. For example, 0x80FF4020 unpacks to r 255, g 64, b 32, a 128.
    const uint32_t p = pixels_[static_cast<size_t>(y) * w_ + x];
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255),
            static_cast<int>(p >> 24)};
  }

 private:
  int w_ = 0, h_ = 0;
  std::vector<uint32_t> pixels_;
};

}  // namespace testsupport
