#pragma once
#include "engine/core/GameObject.h"

/// The authored daily challenge game screen: the nine-column field between its walls, the
/// challenge board, the launcher, the props and in-turn buttons, the score, remaining rows and
/// coins, and the drag hint, wired to their components. Built once under the canvas.
namespace game {

class UIGameChallenge;

/// Builds the challenge screen under `canvas` (hidden until the app shows it) and returns its
/// UIGameChallenge. The screen object is named "UIGameChallenge".
UIGameChallenge* BuildChallengeScreen(eng::GameObject* canvas);

}  // namespace game
