#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Input.h"
#include "tests/support/SaveSandbox.h"

namespace game {
class Board;
class Player;
class UIControl;
class UIGame;
class NewBrick;
class NewBall;
}  // namespace game

namespace playtest {

/// A headless run of the classic screen: a 1080 × 1920 canvas (one pixel per canvas unit), an
/// app controller that is never started (only its shared values and effect wrappers are used),
/// the real classic screen with its board and shooter, the piece templates, the field's layer
/// matrix, a filled pool, a private preference store, a recording silent mixer and an input
/// state driven by injected pointer events. Every test gets a fresh scene.
class PlayFixture : public ::testing::Test {
 protected:
  static constexpr float kFrameSeconds = 1.0f / 60;

  void SetUp() override;
  void TearDown() override;

  /// One frame of the real loop; `inject` runs after the input frame began, before the updates.
  void Frame(const std::function<void()>& inject = {});
  void Frames(int count);
  /// Frames for `seconds` of real time (game time follows the time scale).
  void RunSeconds(float seconds);
  /// Frames until `done` holds (checked after each frame) or `maxSeconds` of real time passed.
  bool RunUntil(const std::function<bool()>& done, float maxSeconds);

  /// Pointer in screen pixels with y up, as game code reads it.
  void PointerDown(eng::Vec2 screen);
  void PointerMove(eng::Vec2 screen);
  void PointerUp(eng::Vec2 screen);
  /// Press at `from`, move to `to` over `moveFrames` frames, release there (one frame each step).
  void Drag(eng::Vec2 from, eng::Vec2 to, int moveFrames = 3);
  /// A drag from the launcher's screen point in direction `degrees`, `pixels` long.
  void DragAt(float degrees, float pixels = 300);

  /// Activates the screen and starts a checkpoint game (1: a fresh game) without the dialogs.
  void StartGame(int checkPoint = 1);
  /// Runs until the field has settled after a start or a turn (no slide, no ball in flight).
  void Settle();
  /// Fires a volley along `degrees` and runs until the next floor has slid into place.
  bool PlayTurn(float degrees, float maxSeconds = 120);

  /// Replaces the board's grids with `codes`/`values` (rebuilt as a saved game) and settles.
  void LoadBoard(const std::vector<std::vector<int32_t>>& codes, const std::vector<std::vector<int32_t>>& values);
  [[nodiscard]] game::NewBrick* BrickAt(int row, int column) const;
  /// A ball of the classic shooter launched from the launcher at `velocity`, in flight as a
  /// volley would hold it (lands through the shooter's gathering).
  game::NewBall* FlyingBall(eng::Vec2 velocity = {0, 8});

  std::unique_ptr<eng::Scene> scene;
  testsupport::SaveSandbox sandbox;
  eng::Audio audio;
  eng::InputState input;
  eng::GameObject* canvas = nullptr;
  game::UIControl* control = nullptr;
  game::UIGame* ui = nullptr;
  game::Board* board = nullptr;
  game::Player* player = nullptr;
  uint32_t seed = 12345;

 private:
  eng::Vec2 ToInputPixels(eng::Vec2 screen) const;
  std::vector<std::function<void()>> pending_;
};

}  // namespace playtest
