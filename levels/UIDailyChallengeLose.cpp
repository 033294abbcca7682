/*
 * Offers two ways out of a lost daily challenge, a new try or the calendar; each gives up the
 * current game in a callback set before the dialog closes or jumps.
 */
#include "levels/UIDailyChallengeLose.h"

#include "challenge/UIGameChallenge.h"
#include "play/FieldLinks.h"
#include "levels/UIDailyChallenge.h"
#include "ui/UIControl.h"

namespace game {

void UIDailyChallengeLose::Retry() {
  if (IsClosing()) return;
  afterCloseCallback = [] {
    // Looked up when the callback runs, so a missing screen is skipped.
    UIGameChallenge* game = ChallengeScreen();
    if (!game) return;
    game->GameGiveUp();
    game->startNewGame();
  };
  Close(true);
}

void UIDailyChallengeLose::Quit() {
  UIControl* control = Controller();
  if (!control || IsClosing()) return;
  afterJumpToCallback = [] {
    if (UIGameChallenge* game = ChallengeScreen()) game->GameGiveUp();
  };
  JumpTo(control->uiDailyChallenge.Get());
}

}  // namespace game
