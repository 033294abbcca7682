/*
 * Turns a pointer drag into a shot. While input is free, a press records the start, holding
 * updates the end and draws the aim line once the threshold is passed, and the release fires and
 * resets. A zero start position stands for no drag, and the screen and board are reached through
 * the challenge lookups.
 */
#include "challenge/PlayerChallenge.h"

#include "challenge/BoardChallenge.h"
#include "challenge/ChallengeLinks.h"
#include "challenge/UIGameChallenge.h"
#include "engine/core/GameObject.h"
#include "play/DragInput.h"
#include "play/FieldLinks.h"

namespace game {

bool PlayerChallenge::InputLocked() const {
  // Balls queued for the volley block too: a second release before the first ball left would
  // send a second volley.
  const UIGameChallenge* screen = ChallengeScreen();
  return !mShootedBalls.empty() || !mRecycleBalls.empty() || !mBalls.empty() || mPause ||
         (screen && screen->mFinishedGame);
}

void PlayerChallenge::Update() {
  if (InputLocked()) {
    // A release during the lock drops the drag, so it cannot fire once the lock lifts.
    if (drag::Released()) {
      ClearLine();
      ResetDrag();
    }
    return;
  }
  if (drag::Pressed() && beginDragPosition.IsZero()) beginDragPosition = drag::Position();
  if (drag::Held()) {
    // A press made during the lock was never recorded, so keeping it held afterwards starts no
    // aim.
    if (beginDragPosition.IsZero()) return;
    endDragPosition = drag::Position();
    if (drag::PassedThreshold(beginDragPosition, endDragPosition)) mReady = true;
    if (mReady) {
      DrawLine(drag::LinePoints(beginDragPosition, endDragPosition));
      ReadyToShoot(drag::Angle(beginDragPosition, endDragPosition));
    }
  }
  if (!drag::Released()) return;
  ClearLine();
  if (mReady) Shoot(drag::Angle(beginDragPosition, endDragPosition));
  ResetDrag();
}

void PlayerChallenge::ResetDrag() {
  beginDragPosition = endDragPosition = {};
  mReady = false;
}

void PlayerChallenge::ClearLine() {
  DrawLine({});
  if (mLine) mLine->SetActive(false);
}

void PlayerChallenge::StarNewGame() {
  mReady = false;
  Player::StarNewGame();
}

int32_t PlayerChallenge::StockOfBalls() const {
  const UIGameChallenge* screen = ChallengeScreen();
  return screen ? screen->mCurrentBallsNum : 1;
}

void PlayerChallenge::CloseScreenDragGuide() {
  if (UIGameChallenge* screen = ChallengeScreen()) screen->CloseDragGuide();
}

void PlayerChallenge::AskNextFloor() {
  if (BoardChallenge* board = ChallengeBoard()) board->NextFloor();
}

}  // namespace game
