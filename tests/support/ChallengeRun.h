#pragma once
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "challenge/BoardChallenge.h"
#include "challenge/PlayerChallenge.h"
#include "challenge/UIGameChallenge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/services/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Pointer.h"
#include "levels/LevelGridText.h"
#include "levels/screens/UIDailyChallengeLose.h"
#include "levels/screens/UIDailyChallengeWin.h"
#include "play/NewBrick.h"
#include "scene/ChallengeScreen.h"
#include "scene/PhysicsLayers.h"
#include "scene/PiecePrefabs.h"
#include "ui/UIControl.h"
#include "ui/UIOneMoreChance.h"
#include "ui/UIPause.h"
#include "ui/UITipNoStars.h"
#include "ui/UITipPayConfirm.h"
#include "tests/support/ScreenRun.h"
#include "ui/UITips.h"

namespace testsupport {

/// One run of the app around the daily challenge's game screen: a scene with the canvas, the app
/// controller (its start-up sequence done), the challenge screen built and hidden, the piece
/// templates and bare pop-up templates, and an input state the tests inject into. Frames advance
/// at a fixed 1/60 s as in a headless run. Install a SaveSandbox before making one.
class ChallengeRun : public ScreenRun {
 public:
  using Floors = std::vector<std::vector<int32_t>>;

  explicit ChallengeRun(uint32_t seed = 7) : ScreenRun(seed) {
    RegisterBareDialog<game::UIOneMoreChance>("UIOneMoreChance");
    RegisterBareDialog<game::UITipPayConfirm>("UITipPayConfirm");
    RegisterBareDialog<game::UIPause>("UIPause");
    RegisterBareDialog<game::UITipNoStars>("UITipNoStars");
    RegisterBareDialog<game::UITipVideoUnavailable>("UITipVideoUnavailable");
    RegisterBareDialog<game::UIDailyChallengeWin>("UIDailyChallengeWin");
    RegisterBareDialog<game::UIDailyChallengeLose>("UIDailyChallengeLose");
    screen = game::BuildChallengeScreen(canvas);
    control->uiGameChallenge = screen;
    StartController();
  }

  /// The level the screen plays next, as the daily challenge screen would hand it over.
  void SetLevel(const Floors& codes, const Floors& values, int32_t id = 1) {
    control->mChallengeLevel = game::DataLevel(id, game::EncodeLevelGridText(codes), game::EncodeLevelGridText(values));
  }
  /// A level of `floors` floors, each with one square brick numbered `value` in column `column`.
  void SetColumnLevel(int floors, int32_t value, int column = 4) {
    Floors codes, values;
    for (int f = 0; f < floors; ++f) {
      std::vector<int32_t> row(9, 0), numbers(9, 0);
      row[column] = 1;
      numbers[column] = value;
      codes.push_back(row);
      values.push_back(numbers);
    }
    SetLevel(codes, values);
  }

  /// Shows the screen (the level starts) and lets the field slide into place.
  void ShowGame() {
    screen->Show(true);
    Seconds(1.5f);
  }

  /// Press at `from`, move through `through` one frame each, release at the last point.
  void Drag(eng::Vec2 from, const std::vector<eng::Vec2>& through) {
    Pointer(eng::PointerAction::Down, from);
    Frame();
    for (eng::Vec2 at : through) {
      Pointer(eng::PointerAction::Move, at);
      Frame();
    }
    Pointer(eng::PointerAction::Up, through.empty() ? from : through.back());
    Frame();
  }
  /// A 200-pixel drag from the screen's centre towards `degrees` (y up), released.
  void DragAt(float degrees) {
    const eng::Vec2 end = AimEnd(degrees);
    Drag(kAimStart, {end, end});
  }
  [[nodiscard]] game::BoardChallenge& board() { return *screen->mBoard; }
  [[nodiscard]] game::PlayerChallenge& player() { return *screen->mPlayer; }
  [[nodiscard]] game::NewBrick* BrickAt(int row, int column) {
    auto& bricks = board().mAllBricks;
    if (row < 0 || row >= static_cast<int>(bricks.size()) || column < 0 ||
        column >= static_cast<int>(bricks[row].size()))
      return nullptr;
    return bricks[row][column].Get();
  }
  [[nodiscard]] bool Shown(const eng::Handle<eng::Text>& label) const {
    return label && label->gameObject()->activeSelf();
  }

  game::UIGameChallenge* screen = nullptr;
};

}  // namespace testsupport
