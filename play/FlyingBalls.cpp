#include "play/FlyingBalls.h"

#include "engine/core/SlotGrowth.h"
#include "play/BallSystem.h"
#include "play/NewBall.h"

namespace game {

namespace {
constexpr size_t kMinGapsToClose = 64;
}

void FlyingBalls::push_back(NewBall* ball) {
  if (!ball) return;
  if (Contains(ball)) Erase(ball);  // one place per ball: pushed again, it moves to the end
  const uint32_t generation = ball->system().Generation();
  if (keys_.empty()) {
    generations_.clear();
    generation_ = generation;
  } else if (generation != generation_ && generations_.empty()) {
    generations_.assign(keys_.size(), generation_);
  }
  ball->mFlyingSlot = static_cast<int32_t>(keys_.size());
  eng::ReserveOneMoreSlot(keys_);
  keys_.push_back(ball->key());
  if (!generations_.empty()) {
    eng::ReserveOneMoreSlot(generations_);
    generations_.push_back(generation);
  }
  ++live_;
}

bool FlyingBalls::Contains(const NewBall* ball) const {
  if (!ball || ball->mFlyingSlot < 0) return false;
  const auto slot = static_cast<size_t>(ball->mFlyingSlot);
  // The place may be in another shooter's list: the entry must name this very ball.
  return slot < keys_.size() && keys_[slot] == ball->key() && GenerationAt(slot) == ball->system().Generation();
}

void FlyingBalls::Erase(NewBall* ball) {
  if (!Contains(ball)) return;
  keys_[static_cast<size_t>(ball->mFlyingSlot)] = kGap;
  ball->mFlyingSlot = -1;
  --live_;
  const size_t gaps = keys_.size() - live_;
  // Closed at a third of the list: a few moves a landing, and a short list at a volley's peak.
  if (gaps >= kMinGapsToClose && 2 * gaps > live_) Compact();
}

std::vector<FlyingBalls::Entry> FlyingBalls::TakeAll() {
  Compact();
  std::vector<Entry> out;
  out.reserve(keys_.size());
  for (size_t i = 0; i < keys_.size(); ++i) {
    out.push_back(At(i));
    if (NewBall* ball = out.back().Get()) ball->mFlyingSlot = -1;
  }
  Clear();
  return out;
}

FlyingBalls::Entry FlyingBalls::At(size_t i) const { return BallHandle(keys_[i], GenerationAt(i)); }

void FlyingBalls::Dense() const {
  if (keys_.size() != live_) Compact();
}

void FlyingBalls::Compact() const {
  size_t to = 0;
  for (size_t from = 0; from < keys_.size(); ++from) {
    if (keys_[from] == kGap) continue;
    keys_[to] = keys_[from];
    if (!generations_.empty()) generations_[to] = generations_[from];
    if (NewBall* ball = At(to).Get()) ball->mFlyingSlot = static_cast<int32_t>(to);
    ++to;
  }
  keys_.resize(to);
  if (!generations_.empty()) generations_.resize(to);
}

void FlyingBalls::Clear() {
  // Let go of the room too, as handing the entries out did.
  keys_ = {};
  generations_ = {};
  live_ = 0;
}

}  // namespace game
