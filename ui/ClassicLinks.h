#pragma once

/// How the screens, the dialogs over a classic game and the bots reach the classic screen: through
/// the app controller's handle (null before the controller exists or while the screen is missing).
/// The classic field below reaches the screen as its owner and the controller as its field
/// controller only, through the lookups this folder installs in play/FieldLinks.h.
namespace game {

class UIGame;

[[nodiscard]] UIGame* ClassicScreen();

}  // namespace game
