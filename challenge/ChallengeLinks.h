#pragma once

/// How the daily challenge's pieces, shooter and dialogs reach its screen, board and shooter: through
/// the app controller's handle to the screen (null before the controller exists or while the screen
/// is missing). The play field below reaches them as a play field and a play screen only, through
/// the lookups this folder installs in play/FieldLinks.h.
namespace game {

class UIGameChallenge;
class BoardChallenge;
class PlayerChallenge;

[[nodiscard]] UIGameChallenge* ChallengeScreen();
[[nodiscard]] BoardChallenge* ChallengeBoard();
[[nodiscard]] PlayerChallenge* ChallengePlayer();

}  // namespace game
