#pragma once

/// The challenge game screen as the calendar and the result dialogs reach it.
namespace game {

class UIDialog;

/// The app controller's challenge game screen; null while there is none.
[[nodiscard]] UIDialog* ChallengeGameScreen();
/// Clears the challenge being played (its pieces, balls and count-up).
void GiveUpChallenge();
/// Starts the chosen level again from its beginning.
void StartNewChallenge();

}  // namespace game
