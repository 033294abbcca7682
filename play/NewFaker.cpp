/*
 * Splits a passing ball from the pick-up's own position; one already marked as faker causes no
 * sound, split or removal.
 */
#include "play/NewFaker.h"

#include "engine/core/GameObject.h"
#include "play/FieldContext.h"
#include "play/NewBall.h"
#include "play/Speaker.h"

namespace game {

void NewFaker::FakerHit(NewBall* ball) {
  if (!ball || ball->isFaker) return;
  ContextOf(mType).Sound()->PlayHitFaker();
  ball->transform().SetPosition(transform().position());
  ball->CreateFaker();
  ArmRemoval(&NewFaker::FakerDead);
}

}  // namespace game
