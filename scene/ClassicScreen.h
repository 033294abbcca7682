#pragma once
#include "engine/core/GameObject.h"

/// The authored classic game screen: the field between its walls, the board, the launcher, the
/// in-turn and prop buttons, the labels, the banners and the drag hint, wired to their
/// components. Built once under the canvas; the screen lives for the whole run.
namespace game {

class UIGame;

/// Builds the classic screen under `canvas` (hidden until the app shows it) and returns its
/// UIGame. The screen object is named "UIGame".
UIGame* BuildClassicScreen(eng::GameObject* canvas);

}  // namespace game
