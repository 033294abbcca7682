#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>

/// A reference to a ball kept across frames: the ball's key in its ball system and that system's
/// generation. A ball's record is never moved, freed or reused while its system lives, so the
/// record's generation is its system's: it reads as gone once the system (and every ball of it)
/// is torn down, and no generation is ever given twice.
namespace game {

class NewBall;

class BallHandle {
 public:
  BallHandle() = default;
  BallHandle(std::nullptr_t) {}
  BallHandle(NewBall* ball);  // NOLINT: implicit on purpose, a handle stands where a pointer would

  /// The ball, or null once it is gone.
  [[nodiscard]] NewBall* Get() const;
  [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
  NewBall* operator->() const {
    NewBall* p = Get();
    assert(p && "ball handle used after its ball system was torn down");
    return p;
  }
  NewBall& operator*() const { return *operator->(); }
  void Reset() { key_ = generation_ = 0; }
  /// Names no ball at all (a handle of a ball that is gone still names it).
  [[nodiscard]] bool IsNull() const { return generation_ == 0; }
  /// Names the same ball as `other`, gone or not.
  [[nodiscard]] bool Names(const BallHandle& other) const {
    return key_ == other.key_ && generation_ == other.generation_;
  }
  [[nodiscard]] bool Names(const NewBall* ball) const;
  // As with object handles, two handles are equal when they lead to the same ball (or both to none).
  bool operator==(const BallHandle& other) const { return Get() == other.Get(); }
  bool operator==(const NewBall* ball) const { return Get() == ball; }

 private:
  friend class FlyingBalls;  // keeps its balls' keys and their generation apart
  BallHandle(uint32_t key, uint32_t generation) : key_(key), generation_(generation) {}

  uint32_t key_ = 0;
  uint32_t generation_ = 0;  // its system's; 0: no ball
};

}  // namespace game
