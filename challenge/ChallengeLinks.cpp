/*
 * Looks the screen up through the global controller on every call, and the board and launcher
 * through that screen, so a missing link anywhere along the way gives null. The initializer of a
 * file-level constant registers the board and screen lookups for the play field, converted to
 * their base types.
 */
#include "challenge/ChallengeLinks.h"

#include "challenge/BoardChallenge.h"
#include "challenge/PlayerChallenge.h"
#include "challenge/UIGameChallenge.h"
#include "play/FieldLinks.h"
#include "ui/UIControl.h"

namespace game {

UIGameChallenge* ChallengeScreen() {
  return UIControl::gUIControl ? UIControl::gUIControl->uiGameChallenge.Get() : nullptr;
}

BoardChallenge* ChallengeBoard() {
  UIGameChallenge* screen = ChallengeScreen();
  return screen ? screen->mBoard.Get() : nullptr;
}

PlayerChallenge* ChallengePlayer() {
  UIGameChallenge* screen = ChallengeScreen();
  return screen ? screen->mPlayer.Get() : nullptr;
}

namespace {

// Installed as the library loads, before any scene exists.
const bool kLinksInstalled = (InstallChallengeLinks({
                                  [] { return static_cast<PlayField*>(ChallengeBoard()); },
                                  [] { return static_cast<PlayScreen*>(ChallengeScreen()); },
                              }),
                              true);

}  // namespace

}  // namespace game
