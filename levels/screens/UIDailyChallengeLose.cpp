/*
 * Both buttons store their follow-up for the challenge play screen before they start the close or
 * the jump, and a tap while the pop-up is already closing is ignored.
 */
#include "levels/screens/UIDailyChallengeLose.h"

#include "levels/screens/UIDailyChallenge.h"
#include "play/FieldLinks.h"
#include "ui/PlayScreen.h"
#include "ui/UIControl.h"

namespace game {

void UIDailyChallengeLose::Retry() {
  if (IsClosing()) return;
  afterCloseCallback = [] {
    if (PlayScreen* game = ChallengePlayScreen()) game->GameRetry();
  };
  Close(true);
}

void UIDailyChallengeLose::Quit() {
  UIControl* control = Controller();
  if (!control || IsClosing()) return;
  afterJumpToCallback = [] {
    if (PlayScreen* game = ChallengePlayScreen()) game->LeaveGame(false);
  };
  JumpTo(control->uiDailyChallenge.Get());
}

}  // namespace game
