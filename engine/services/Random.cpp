/*
 * Draws all numbers from one shared engine, so each call, whatever its kind, moves the same seeded
 * sequence on; Range() may use several draws.
 */
#include "engine/services/Random.h"

#include <cmath>
#include <random>

namespace eng {
namespace {

std::mt19937& Engine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

}  // namespace

void Random::Seed(std::uint32_t seed) { Engine().seed(seed); }

std::uint32_t Random::NextU32() { return static_cast<std::uint32_t>(Engine()()); }

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Widened first, because b - a can overflow an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  constexpr std::uint64_t kOutputs = std::uint64_t{1} << 32;
  // For a span of 10 the limit is 4294967290, so the six highest outputs are redrawn.
  const std::uint64_t limit = kOutputs - kOutputs % span;  // largest multiple of span that fits in 32 bits
  std::uint64_t draw = NextU32();
  while (draw >= limit) draw = NextU32();
  return static_cast<int>(a + static_cast<std::int64_t>(draw % span));
}

// The 24 bits kept fit a float exactly, so the result cannot round up to 1.
float Random::Value() { return static_cast<float>(NextU32() >> 8) * 0x1.0p-24f; }

float Random::RangeFloat(float a, float b) {
  if (!(b > a)) return a;
  const float value = a + (b - a) * Value();
  return value < b ? value : std::nextafter(b, a);  // rounding may land on b itself
}

}  // namespace eng
