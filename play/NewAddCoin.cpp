#include "play/NewAddCoin.h"

#include "play/FieldLinks.h"
#include "play/Speaker.h"
#include "save/DataUser.h"
#include "ui/UIControl.h"
#include "ui/UIGame.h"

namespace game {

void NewAddCoin::AddCoinHit() {
  if (!TakeUse()) return;
  Speaker::Instance()->PlayGetStar();
  DataUser::Instance()->AddCoin();
  if (IsClassic()) {
    if (UIGame* screen = ClassicScreen()) screen->UpdateDataState();
  } else if (ChallengeLink* link = RequireChallengeLink("NewAddCoin")) {
    link->UpdateDataState();
  }
  AddCoinDead();
}

void NewAddCoin::AddCoinDead() {
  if (UIControl::gUIControl) UIControl::gUIControl->ShowAddCoinBreakEffect(transform().position());
  RemoveFromField();
}

}  // namespace game
