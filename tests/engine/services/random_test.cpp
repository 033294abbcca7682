/*
 * Checks the static generator behind Random: its raw 32-bit stream, and the ints and floats drawn
 * from it. The generator is shared static state, so a test whose result depends on the draws calls
 * Seed first and then draws in a fixed order; one extra draw in between would shift the later
 * values. Some tests compare exact numbers, others draw many times and check the bounds.
 */
#include "engine/services/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace {

using eng::Random;

// 5489 is std::mt19937's default seed; the standard fixes the outputs of that sequence.
constexpr std::uint32_t kStandardSeed = 5489;

TEST(Random, RawOutputIsTheStandardMersenneTwister) {
  Random::Seed(kStandardSeed);
  EXPECT_EQ(Random::NextU32(), 3499211612u);
  EXPECT_EQ(Random::NextU32(), 581869302u);
  EXPECT_EQ(Random::NextU32(), 3890346734u);
  Random::Seed(kStandardSeed);
  std::uint32_t value = 0;
  for (int i = 0; i < 10000; ++i) value = Random::NextU32();
  EXPECT_EQ(value, 4123659995u);
}

// The pinned values fit raw output modulo the span. The first output is 3499211612: modulo 10 it
// gives 2, modulo 100 it gives 12 and -50 + 12 = -38, and its top 24 bits are 13668795. Scaling
// the draw to the range instead would make the first digit 8.
TEST(Random, SeededSequencesArePinned) {
  Random::Seed(kStandardSeed);
  std::vector<int> digits;
  for (int i = 0; i < 5; ++i) digits.push_back(Random::Range(0, 10));
  EXPECT_EQ(digits, (std::vector<int>{2, 2, 4, 5, 4}));

  Random::Seed(kStandardSeed);
  EXPECT_EQ(Random::Range(-50, 50), -38);
  EXPECT_EQ(Random::Range(-50, 50), -48);
  EXPECT_EQ(Random::Range(-50, 50), -16);

  Random::Seed(kStandardSeed);
  EXPECT_EQ(Random::Value(), 13668795 * 0x1.0p-24f);
}

TEST(Random, SameSeedSameSequence) {
  Random::Seed(2024);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
  Random::Seed(2024);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[i]) << i;
}

TEST(Random, RangeExcludesTheUpperBoundAndReachesEveryValue) {
  Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = Random::Range(-3, 4);
    ASSERT_GE(value, -3);
    ASSERT_LT(value, 4);
    seen.insert(value);
  }
  // -3 to 3 is seven values, so with the bounds checked in the loop a count of 7 means each one
  // came up.
  EXPECT_EQ(seen.size(), 7u);
}

TEST(Random, EmptyOrReversedRangeGivesTheLowerBound) {
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(5, 6), 5);
  EXPECT_EQ(Random::RangeFloat(1.5f, 1.5f), 1.5f);
  EXPECT_EQ(Random::RangeFloat(2.0f, -1.0f), 2.0f);
}

// INT_MAX - INT_MIN is 4294967295, which overflows an int, so the span cannot be computed in plain
// int arithmetic.
TEST(Random, WidestIntRangeStaysInBounds) {
  Random::Seed(11);
  bool sawNegative = false;
  bool sawPositive = false;
  for (int i = 0; i < 200; ++i) {
    const int value = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(value, INT_MAX);
    sawNegative |= value < 0;
    sawPositive |= value > 0;
  }
  EXPECT_TRUE(sawNegative);
  EXPECT_TRUE(sawPositive);
}

TEST(Random, FloatsStayBelowTheUpperBound) {
  Random::Seed(3);
  for (int i = 0; i < 2000; ++i) {
    const float value = Random::Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 1.0f);
    const float ranged = Random::RangeFloat(-2.0f, 3.0f);
    ASSERT_GE(ranged, -2.0f);
    ASSERT_LT(ranged, 3.0f);
  }
  // b is the float right after a here, so a + (b - a) * v rounds to b for about half the draws.
  const float a = 1.0e8f;
  // Floats near 1e8 are 8 apart, so b is 100000008 and a is the only float inside the range.
  const float b = std::nextafter(a, 2.0e8f);
  for (int i = 0; i < 200; ++i) ASSERT_LT(Random::RangeFloat(a, b), b);
}

}  // namespace
