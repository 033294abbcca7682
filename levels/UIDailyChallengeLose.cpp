#include "levels/UIDailyChallengeLose.h"

#include "levels/ChallengeGameScreen.h"
#include "levels/UIDailyChallenge.h"
#include "ui/UIControl.h"

namespace game {

void UIDailyChallengeLose::Retry() {
  if (IsClosing()) return;
  afterCloseCallback = [] {
    GiveUpChallenge();
    StartNewChallenge();
  };
  Close(true);
}

void UIDailyChallengeLose::Quit() {
  UIControl* control = UIControl::gUIControl;
  if (!control || IsClosing()) return;
  afterJumpToCallback = [] { GiveUpChallenge(); };
  JumpTo(control->uiDailyChallenge.Get());
}

}  // namespace game
