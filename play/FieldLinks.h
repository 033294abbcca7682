#pragma once
#include <cstdint>

#include "play/FieldGrid.h"

namespace eng {
class GameObject;
}

/// How the shared pieces (bricks, items, balls) reach the screens of their mode: the classic
/// screen with its board and shooter, read through the app controller's handles (null before the
/// controller exists or while a screen is missing), and the daily challenge's board and screen as a
/// play field and a play screen, through lookups its folder (a layer above) installs. The pieces
/// themselves report to their board through PlayField (see FieldOf).
namespace game {

class Board;
class Player;
class UIGame;
class PlayScreen;
class PlayField;

/// Parents a brick or item under `parent` at scale one and stands it on cell (row, column) of
/// the grid its type belongs to.
void PlaceOnCell(eng::GameObject& piece, eng::GameObject* parent, int32_t row, int32_t column, int32_t type);

[[nodiscard]] UIGame* ClassicScreen();
[[nodiscard]] Board* ClassicBoard();
[[nodiscard]] Player* ClassicPlayer();

/// The game screen of mode `type` (kClassicType: the classic screen; any other: the daily
/// challenge's), as the dialogs opened over a game reach it; null while there is none.
[[nodiscard]] PlayScreen* PlayScreenOf(int32_t type);
/// The daily challenge's screen as a play screen (null while there is none).
[[nodiscard]] PlayScreen* ChallengePlayScreen();

/// The daily challenge's board and screen, as its folder finds them (see challenge/ChallengeLinks.h).
struct ChallengeLinks {
  PlayField* (*board)() = nullptr;
  PlayScreen* (*screen)() = nullptr;
};
void InstallChallengeLinks(ChallengeLinks links);

}  // namespace game
