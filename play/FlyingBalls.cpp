#include "play/FlyingBalls.h"

#include "engine/core/SlotGrowth.h"
#include "play/NewBall.h"

namespace game {

namespace {
constexpr size_t kMinGapsToClose = 64;
}

void FlyingBalls::push_back(NewBall* ball) {
  if (!ball) return;
  if (Contains(ball)) Erase(ball);  // one place per ball: pushed again, it moves to the end
  ball->mFlyingSlot = static_cast<int32_t>(entries_.size());
  eng::ReserveOneMoreSlot(entries_);
  entries_.emplace_back(ball);
  ++live_;
}

bool FlyingBalls::Contains(const NewBall* ball) const {
  if (!ball || ball->mFlyingSlot < 0) return false;
  const auto slot = static_cast<size_t>(ball->mFlyingSlot);
  // The place may be in another shooter's list: the entry must name this very ball.
  return slot < entries_.size() && entries_[slot].Names(ball);
}

void FlyingBalls::Erase(NewBall* ball) {
  if (!Contains(ball)) return;
  const auto slot = static_cast<size_t>(ball->mFlyingSlot);
  entries_[slot].Reset();
  ball->mFlyingSlot = -1;
  --live_;
  const size_t gaps = entries_.size() - live_;
  // Closed at a third of the list: a few moves a landing, and a short list at a volley's peak.
  if (gaps >= kMinGapsToClose && 2 * gaps > live_) Compact();
}

std::vector<FlyingBalls::Entry> FlyingBalls::TakeAll() {
  Compact();
  for (const Entry& e : entries_)
    if (NewBall* ball = e.Get()) ball->mFlyingSlot = -1;
  std::vector<Entry> out = std::move(entries_);
  entries_.clear();
  live_ = 0;
  return out;
}

const std::vector<FlyingBalls::Entry>& FlyingBalls::Dense() const {
  if (entries_.size() != live_) Compact();
  return entries_;
}

void FlyingBalls::Compact() const {
  size_t to = 0;
  for (size_t from = 0; from < entries_.size(); ++from) {
    if (entries_[from].IsNull()) continue;  // a gap; a gone ball's entry keeps its place
    entries_[to] = entries_[from];
    if (NewBall* ball = entries_[to].Get()) ball->mFlyingSlot = static_cast<int32_t>(to);
    ++to;
  }
  entries_.resize(to);
}

}  // namespace game
