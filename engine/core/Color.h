/*
 * Holds a colour as plain floats and converts it from bytes or hex text and back to bytes.
 * Components are not clamped when stored or blended, only when read as bytes.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

/// An RGBA colour with components from 0 to 1.
namespace eng {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  [[nodiscard]] static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  /// "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nullopt when malformed.
  [[nodiscard]] static std::optional<Color> ParseHex(std::string_view hex);
  /// Like ParseHex, with white for a malformed text.
  [[nodiscard]] static Color FromHex(std::string_view hex) { return ParseHex(hex).value_or(Color{}); }
  [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  [[nodiscard]] constexpr uint8_t R8() const { return ToByte(r); }
  [[nodiscard]] constexpr uint8_t G8() const { return ToByte(g); }
  [[nodiscard]] constexpr uint8_t B8() const { return ToByte(b); }
  [[nodiscard]] constexpr uint8_t A8() const { return ToByte(a); }
  // t is not clamped: 0 gives x, 1 gives y, and a value outside that range extrapolates.
  [[nodiscard]] static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }

 private:
  // Clamps first, then adds 0.5 so that the truncating cast rounds to nearest: 0.5 becomes 127.5 +
  // 0.5 = 128.
  static constexpr uint8_t ToByte(float v) { return static_cast<uint8_t>((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f + 0.5f); }
};

namespace colors {
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};
}  // namespace colors

}  // namespace eng
