#include "levels/ChallengeGameScreen.h"

#include "ui/UIControl.h"

namespace game {

// The challenge game screen arrives with the challenge board; until then there is none.
UIDialog* ChallengeGameScreen() { return nullptr; }
void GiveUpChallenge() {}
void StartNewChallenge() {}

}  // namespace game
