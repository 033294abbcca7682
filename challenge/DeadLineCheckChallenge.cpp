/*
 * Ends the challenge when DeadLineContact returns a brick for the entering collider, handing that
 * brick's row to the screen; a null result leaves the game running.
 */
#include "challenge/DeadLineCheckChallenge.h"

#include "challenge/ChallengeLinks.h"
#include "challenge/UIGameChallenge.h"
#include "play/DeadLineCheck.h"
#include "play/FieldContext.h"
#include "play/FieldLinks.h"
#include "play/NewBrick.h"

namespace game {

void DeadLineCheckChallenge::OnTriggerEnter2D(eng::Collider2D* other) {
  if (NewBrick* brick = DeadLineContact(other, ContextOf(kChallengeItemType)))
    if (UIGameChallenge* screen = ChallengeScreen()) screen->GameOver(brick->mRow);
}

}  // namespace game
