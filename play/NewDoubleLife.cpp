/*
 * Gives a passing ball its double life; one that already has it triggers no sound and no removal.
 */
#include "play/NewDoubleLife.h"

#include "play/FieldContext.h"
#include "play/NewBall.h"
#include "play/Speaker.h"

namespace game {

void NewDoubleLife::DoubleLifeHit(NewBall* ball) {
  if (!ball || ball->isDoubleLife) return;
  ContextOf(mType).Sound()->PlayHitDoubleLife();
  ball->DoubleLife();
  ArmRemoval(&NewDoubleLife::DoubleLifeDead);
}

}  // namespace game
