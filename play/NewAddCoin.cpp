/*
 * Pays out one coin for a pick-up that TakeUse still grants, refreshes the field's coin label,
 * then bursts and clears the piece from the field.
 */
#include "play/NewAddCoin.h"

#include "play/PlayField.h"
#include "play/Speaker.h"
#include "save/DataUser.h"
#include "ui/UIControl.h"

namespace game {

void NewAddCoin::AddCoinHit() {
  if (!TakeUse()) return;
  Speaker::Instance()->PlayGetStar();
  DataUser::Instance()->AddCoin();
  if (PlayField* field = FieldOf(mType, "NewAddCoin")) field->UpdateCoins();
  AddCoinDead();
}

void NewAddCoin::AddCoinDead() {
  if (UIControl::gUIControl) UIControl::gUIControl->ShowAddCoinBreakEffect(transform().position());
  RemoveFromField();
}

}  // namespace game
