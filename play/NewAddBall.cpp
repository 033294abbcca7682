#include "play/NewAddBall.h"

#include "play/FieldLinks.h"
#include "play/Speaker.h"
#include "ui/UIControl.h"
#include "ui/UIGame.h"

namespace game {

void NewAddBall::AddBallHit() {
  if (!TakeUse()) return;
  Speaker::Instance()->PlayGetStar();
  if (IsClassic()) {
    if (UIGame* screen = ClassicScreen()) screen->mCurrentBallsNum += 1;
  } else if (ChallengeLink* link = RequireChallengeLink("NewAddBall")) {
    link->AddBallToVolley();
  }
  AddBallDead();
}

void NewAddBall::AddBallDead() {
  if (UIControl::gUIControl) UIControl::gUIControl->ShowAddBallBreakEffect(transform().position());
  RemoveFromField();
}

}  // namespace game
