#pragma once
#include <cstddef>

#include "engine/core/Math.h"

/// The balls of a volley that have not left yet. They are counted, not held: each one is taken
/// from the pool and prepared only as it leaves, so a stock of thousands costs nothing until it
/// flies. Every ball of one volley leaves with the velocity aimed at the release.
namespace game {

class PendingBalls {
 public:
  /// A new volley of `count` balls at `velocity` (world units per second).
  void Fill(int count, eng::Vec2 velocity) {
    count_ = count > 0 ? static_cast<size_t>(count) : 0;
    velocity_ = velocity;
  }
  [[nodiscard]] size_t size() const { return count_; }
  [[nodiscard]] bool empty() const { return count_ == 0; }
  /// The launch velocity of the volley's balls.
  [[nodiscard]] eng::Vec2 velocity() const { return velocity_; }
  /// The first ball leaves the queue.
  void PopFront() {
    if (count_ > 0) --count_;
  }
  /// Every ball left stays in the pool.
  void clear() { count_ = 0; }

 private:
  size_t count_ = 0;
  eng::Vec2 velocity_{};
};

}  // namespace game
