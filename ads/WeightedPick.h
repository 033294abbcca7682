#pragma once
#include <cstdint>
#include <vector>

namespace game {

/// The weighted choice among loaded adapters: `totals` are the running totals of their priorities in
/// list order, `r` a draw in [0, last total). Walking from the last total to the first, every total
/// above `r` takes the choice, so the earliest one above `r` wins and an adapter is chosen with
/// probability priority / total. -1 when no total is above `r` (all priorities 0).
[[nodiscard]] inline int PickByRunningTotal(const std::vector<int32_t>& totals, int32_t r) {
  int choice = -1;
  for (int i = static_cast<int>(totals.size()) - 1; i >= 0; --i) {
    if (r >= totals[static_cast<std::size_t>(i)]) break;
    choice = i;
  }
  return choice;
}

}  // namespace game
