/*
 * Spends the piece's use on a ball's contact, then adds a ball to the volley and removes the
 * piece; AddBallDead alone removes it without the reward.
 */
#include "play/NewAddBall.h"

#include "play/FieldContext.h"
#include "play/FieldController.h"
#include "play/FieldLinks.h"
#include "play/PlayField.h"
#include "play/Speaker.h"

namespace game {

void NewAddBall::AddBallHit() {
  if (!TakeUse()) return;
  ContextOf(mType).Sound()->PlayGetStar();
  if (PlayField* field = FieldOf(mType, "NewAddBall")) field->AddBallToVolley();
  AddBallDead();
}

void NewAddBall::AddBallDead() {
  // The burst reads the position before the piece is destroyed.
  if (FieldController* control = AppController()) control->ShowAddBallBreakEffect(transform().position());
  RemoveFromField();
}

}  // namespace game
