#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "play/BallHandle.h"

/// The balls of a turn that have left the launcher and not yet been gathered, in the order they
/// left. A ball that lands, is recalled or is gathered leaves the list in constant time: each ball
/// remembers its place, and the gaps it leaves are closed (keeping the order) once they outnumber
/// the balls, or before the list is read whole.
namespace game {

class NewBall;

class FlyingBalls {
 public:
  using Entry = BallHandle;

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
  [[nodiscard]] const Entry& front() const { return Dense().front(); }
  [[nodiscard]] const Entry& operator[](size_t i) const { return Dense()[i]; }
  [[nodiscard]] std::vector<Entry>::const_iterator begin() const { return Dense().begin(); }
  [[nodiscard]] std::vector<Entry>::const_iterator end() const { return Dense().end(); }

 private:
  const std::vector<Entry>& Dense() const;
  void Compact() const;
  // Mutable: closing the gaps changes no ball's place in the order. A gap is a null entry; a
  // ball that is gone keeps its entry (and its place) until it is taken out.
  mutable std::vector<Entry> entries_;
  size_t live_ = 0;
};

}  // namespace game
