/*
 * Grants one extra ball on first contact and then removes the piece.
 */
#include "play/NewAddBall.h"

#include "play/PlayField.h"
#include "play/Speaker.h"
#include "ui/UIControl.h"

namespace game {

void NewAddBall::AddBallHit() {
  if (!TakeUse()) return;
  Speaker::Instance()->PlayGetStar();
  if (PlayField* field = FieldOf(mType, "NewAddBall")) field->AddBallToVolley();
  AddBallDead();
}

void NewAddBall::AddBallDead() {
  // The effect needs the piece's position, so it comes before the removal. The deadline also ends
  // here, without granting a ball.
  if (UIControl::gUIControl) UIControl::gUIControl->ShowAddBallBreakEffect(transform().position());
  RemoveFromField();
}

}  // namespace game
