#pragma once
#include <cstdint>

namespace eng {

/// The one process-wide random generator (a 32-bit Mersenne Twister, std::mt19937).
///
/// The engine's output is fixed by the C++ standard, and every mapping below is written here rather than
/// taken from <random>'s distributions (whose results differ between standard libraries), so a seed gives the
/// same sequence on every platform. Until Seed() is called the generator starts from std::random_device.
class Random {
public:
  static void Seed(std::uint32_t seed);
  /// Raw 32-bit output of the generator.
  [[nodiscard]] static std::uint32_t NextU32();
  /// Uniform integer in [a, b), upper bound excluded; `a` when b <= a. Unbiased: draws that would favour
  /// some values are rejected and drawn again, then the remainder by the range size picks the value.
  [[nodiscard]] static int Range(int a, int b);
  /// Uniform float in [a, b); `a` when b <= a.
  [[nodiscard]] static float RangeFloat(float a, float b);
  /// Uniform float in [0, 1), on a grid of 2^-24.
  [[nodiscard]] static float Value();
};

}  // namespace eng
