#pragma once
#include <cstddef>
#include <vector>

/// Tables of slots that only grow (handles, the physics world's bodies) hold one entry for every
/// object that was ever alive at once; doubling them leaves up to half of their memory unused at
/// a volley's peak. They grow by a quarter instead: a few more moves of trivially copied entries
/// while the table fills, a small fraction of it unused once it has.
namespace eng {

/// Makes room for one more entry in `slots`, growing it by a quarter (at least 16) when it is full.
template <class T>
void ReserveOneMoreSlot(std::vector<T>& slots) {
  const size_t capacity = slots.capacity();
  if (slots.size() < capacity) return;
  slots.reserve(capacity + capacity / 4 + 16);
}

}  // namespace eng
