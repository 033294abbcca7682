#pragma once
#include <cstdint>

/// What the two props cost, in coins, in both modes: halving every brick and breaking the bottom row.
namespace game {

inline constexpr int32_t kHalvePrice = 20;
inline constexpr int32_t kBreakRowPrice = 10;

}  // namespace game
