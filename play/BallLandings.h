#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/Callback.h"

/// The landing callbacks of a ball system's balls. A ball keeps only its 2-byte entry here; the
/// balls of a volley, prepared one after another with their shooter's callback, share one entry.
/// An entry lives while a ball holds it, and its callback with it (as the last copy of a shared
/// callback would). Past the entries, a ball's callback is kept by the ball's key.
namespace game {

class NewBall;

class BallLandings {
 public:
  static constexpr uint16_t kNone = 0;

  BallLandings() : entries_(1) {}
  /// The ball `key`, holding `entry`, takes `landing` instead: its new entry.
  [[nodiscard]] uint16_t Replace(uint32_t key, uint16_t entry, SharedCallback<NewBall*> landing);
  /// The callback of the ball `key` holding `entry` (empty for none).
  [[nodiscard]] SharedCallback<NewBall*> Of(uint32_t key, uint16_t entry) const;

 private:
  static constexpr uint16_t kSpilled = 0xffff;  // the ball's callback is in spilled_
  struct Entry {
    SharedCallback<NewBall*> callback;
    uint32_t users = 0;  // balls holding it; a free entry has none
  };
  /// An entry holding `landing` with one more user (the ball's own or the last one given, if it
  /// holds the same callback), or kSpilled.
  [[nodiscard]] uint16_t Hold(uint32_t key, uint16_t entry, SharedCallback<NewBall*> landing);
  void Drop(uint16_t entry);

  std::vector<Entry> entries_;  // [0]: none
  std::vector<uint16_t> free_;
  uint16_t last_ = kNone;  // the entry last given: the next ball of a volley shares it
  std::unordered_map<uint32_t, SharedCallback<NewBall*>> spilled_;  // by key, once the entries run out
};

}  // namespace game
