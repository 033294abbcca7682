#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "play/BallHandle.h"

/// The balls of a turn that have left the launcher and not yet been gathered, in the order they
/// left. A ball that lands, is recalled or is gathered leaves the list in constant time: each ball
/// remembers its place, and the gaps it leaves are closed (keeping the order) once they outnumber
/// the balls, or before the list is read whole. An entry is the ball's key (4 bytes): the list
/// keeps its balls' system generation once, and one a ball only if balls of two systems meet in it.
namespace game {

class NewBall;

class FlyingBalls {
 public:
  using Entry = BallHandle;

  /// Reads the balls in order, as handles.
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = BallHandle;
    using difference_type = std::ptrdiff_t;
    using pointer = const BallHandle*;
    using reference = const BallHandle&;
    Iterator(const FlyingBalls& list, size_t at) : list_(&list), at_(at) {}
    reference operator*() const { return current_ = list_->At(at_); }
    pointer operator->() const { return &**this; }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator was = *this;
      ++at_;
      return was;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    const FlyingBalls* list_;
    size_t at_;
    mutable BallHandle current_;  // what the last read gave: a reference stays good until the next step
  };

  void push_back(NewBall* ball);
  void emplace_back(NewBall* ball) { push_back(ball); }
  /// Removes `ball` if it is in the list; constant time.
  void Erase(NewBall* ball);
  [[nodiscard]] bool Contains(const NewBall* ball) const;
  /// Empties the list and hands back what it held, in order.
  [[nodiscard]] std::vector<Entry> TakeAll();

  [[nodiscard]] size_t size() const { return live_; }
  [[nodiscard]] bool empty() const { return live_ == 0; }
  // Whole-list reads close the gaps first: indices and iteration see the balls in order.
  [[nodiscard]] Entry front() const { return (*this)[0]; }
  [[nodiscard]] Entry operator[](size_t i) const {
    Dense();
    return At(i);
  }
  [[nodiscard]] Iterator begin() const {
    Dense();
    return {*this, 0};
  }
  [[nodiscard]] Iterator end() const { return {*this, live_}; }

 private:
  static constexpr uint32_t kGap = 0xffffffff;  // no ball has that key
  [[nodiscard]] Entry At(size_t i) const;
  [[nodiscard]] uint32_t GenerationAt(size_t i) const { return generations_.empty() ? generation_ : generations_[i]; }
  void Dense() const;
  void Compact() const;
  void Clear();
  // Mutable: closing the gaps changes no ball's place in the order. A gap is kGap; a ball that is
  // gone keeps its entry (and its place) until it is taken out.
  mutable std::vector<uint32_t> keys_;
  mutable std::vector<uint32_t> generations_;  // one an entry, only while balls of two systems are in
  uint32_t generation_ = 0;                    // the system of every entry otherwise
  size_t live_ = 0;
};

}  // namespace game
