/*
 * Builds, compares and resolves ball handles by key and system generation; generation 0 resolves
 * to null without asking the ball system.
 */
#include "play/BallHandle.h"

#include "play/BallSystem.h"

namespace game {

BallHandle::BallHandle(NewBall* ball) {
  if (!ball) return;
  key_ = ball->key();
  generation_ = ball->system().Generation();
}

bool BallHandle::Names(const NewBall* ball) const {
  return ball && key_ == ball->key() && generation_ == ball->system().Generation();
}

NewBall* BallHandle::Get() const { return generation_ == 0 ? nullptr : BallSystem::BallOf(generation_, key_); }

}  // namespace game
