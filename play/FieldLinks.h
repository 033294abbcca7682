#pragma once
#include <cstdint>

#include "play/FieldGrid.h"

namespace eng {
class GameObject;
}

/// How the shared pieces (bricks, items, balls) and the classic field reach the screens of their
/// mode and the app controller: the classic screen as the owner of its board and shooter, the
/// controller as its break bursts and ball speed, and the daily challenge's board and screen as a
/// play field and a play screen, all through lookups that the screens' folders (layers above)
/// install as the library loads; each reads null before the controller exists or while its screen
/// is missing. The pieces themselves report to their board through PlayField (see FieldOf).
namespace game {

class Board;
class Player;
class ClassicFieldOwner;
class FieldController;
class PlayScreen;
class PlayField;

/// Parents a brick or item under `parent` at scale one and stands it on cell (row, column) of
/// the grid its type belongs to.
void PlaceOnCell(eng::GameObject& piece, eng::GameObject* parent, int32_t row, int32_t column, int32_t type);

[[nodiscard]] ClassicFieldOwner* ClassicOwner();
[[nodiscard]] Board* ClassicBoard();
[[nodiscard]] Player* ClassicPlayer();
[[nodiscard]] FieldController* AppController();

/// The game screen of mode `type` (kClassicType: the classic screen; any other: the daily
/// challenge's), as the dialogs opened over a game reach it; null while there is none.
[[nodiscard]] PlayScreen* PlayScreenOf(int32_t type);
/// The daily challenge's screen as a play screen (null while there is none).
[[nodiscard]] PlayScreen* ChallengePlayScreen();
/// The daily challenge's board as a play field (null while there is none; no warning).
[[nodiscard]] PlayField* ChallengeField();

/// The daily challenge's board and screen, as its folder finds them (see challenge/ChallengeLinks.h).
struct ChallengeLinks {
  PlayField* (*board)() = nullptr;
  PlayScreen* (*screen)() = nullptr;
};
void InstallChallengeLinks(ChallengeLinks links);

/// The classic screen, as its owner of the field and as a play screen, and the app controller, as
/// the screens' folder finds them (see ui/ClassicLinks.h).
struct ClassicLinks {
  ClassicFieldOwner* (*owner)() = nullptr;
  PlayScreen* (*screen)() = nullptr;
  FieldController* (*controller)() = nullptr;
};
void InstallClassicLinks(ClassicLinks links);

}  // namespace game
