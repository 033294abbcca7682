/*
 * Spends the piece's use on a ball's contact, credits the user with a coin, then has the field
 * update its coins and removes the piece; AddCoinDead alone removes it without paying.
 */
#include "play/NewAddCoin.h"

#include "play/FieldContext.h"
#include "play/FieldController.h"
#include "play/FieldLinks.h"
#include "play/PlayField.h"
#include "play/Speaker.h"
#include "save/DataUser.h"

namespace game {

void NewAddCoin::AddCoinHit() {
  if (!TakeUse()) return;
  const FieldContext& context = ContextOf(mType);
  context.Sound()->PlayGetStar();
  context.User()->AddCoin();
  // Comes after AddCoin, so the field sees the new total.
  if (PlayField* field = FieldOf(mType, "NewAddCoin")) field->UpdateCoins();
  AddCoinDead();
}

void NewAddCoin::AddCoinDead() {
  if (FieldController* control = AppController()) control->ShowAddCoinBreakEffect(transform().position());
  RemoveFromField();
}

}  // namespace game
