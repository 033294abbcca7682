#pragma once
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/services/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Pointer.h"
#include "play/Board.h"
#include "play/Player.h"
#include "scene/ClassicScreen.h"
#include "scene/PhysicsLayers.h"
#include "scene/PiecePrefabs.h"
#include "ui/UIContinue.h"
#include "ui/UIControl.h"
#include "ui/UIGame.h"
#include "ui/UIOneMoreChance.h"
#include "ui/UIPause.h"
#include "ui/UITipPayConfirm.h"
#include "tests/support/ScreenRun.h"
#include "ui/UITips.h"

namespace testsupport {

/// One run of the app around the classic screen: a scene with the canvas, the app controller
/// (its start-up sequence done), the classic screen built and hidden, the piece templates and
/// bare pop-up templates, and an input state the tests (or the bot) inject into. Frames advance
/// at a fixed 1/60 s as in a headless run. Install a SaveSandbox before making one.
class ClassicRun : public ScreenRun {
public:
  explicit ClassicRun(uint32_t seed = 7) : ScreenRun(seed) {
    RegisterBareDialog<game::UITipGuide>("UITipGuide");
    RegisterBareDialog<game::UIOneMoreChance>("UIOneMoreChance");
    RegisterBareDialog<game::UIContinue>("UIContinue");
    RegisterBareDialog<game::UITipPayConfirm>("UITipPayConfirm");
    RegisterBareDialog<game::UIPause>("UIPause");
    RegisterBareDialog<game::UIFloatDialog>("UITipNoStars");
    screen = game::BuildClassicScreen(canvas);
    control->uiGame = screen;
    StartController();
  }

  /// Shows the screen (a game starts) and lets the field slide into place.
  void ShowGame() {
    screen->Show(true);
    Seconds(1.5f);
  }

  /// A drag from the screen's centre towards `degrees` and a release, fed through the input
  /// state as a finger would; then frames until the turn has ended and the field has settled.
  bool PlayTurn(float degrees, float maxSeconds = 60) {
    Fire(degrees);
    game::Player* player = screen->mPlayer.Get();
    if (!RunUntil([&] { return player->TurnInProgress(); }, 2)) return false;
    if (!RunUntil([&] { return !player->TurnInProgress() && player->mRecycleBalls.empty(); }, maxSeconds))
      return false;
    Seconds(1.5f);  // the next floor's pause and slide
    return true;
  }

  /// The drag of PlayTurn and its release (delivered with the next frame), without waiting.
  void Fire(float degrees) {
    const eng::Vec2 end = AimEnd(degrees);
    Pointer(eng::PointerAction::Down, kAimStart);
    Frame();
    Pointer(eng::PointerAction::Move, end);
    Frames(3);
    Pointer(eng::PointerAction::Up, end);
  }

  [[nodiscard]] game::Board& board() { return *screen->mBoard; }
  [[nodiscard]] game::Player& player() { return *screen->mPlayer; }

  game::UIGame* screen = nullptr;
};

}  // namespace testsupport
