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
#include "levels/UIDailyChallengeLose.h"
#include "levels/UIDailyChallengeWin.h"
#include "play/NewBrick.h"
#include "scene/ChallengeScreen.h"
#include "scene/PhysicsLayers.h"
#include "scene/PiecePrefabs.h"
#include "ui/UIControl.h"
#include "ui/UIOneMoreChance.h"
#include "ui/UIPause.h"
#include "ui/UITipNoStars.h"
#include "ui/UITipPayConfirm.h"
#include "ui/UITips.h"

namespace testsupport {

/// One run of the app around the daily challenge's game screen: a scene with the canvas, the app
/// controller (its start-up sequence done), the challenge screen built and hidden, the piece
/// templates and bare pop-up templates, and an input state the tests inject into. Frames advance
/// at a fixed 1/60 s as in a headless run. Install a SaveSandbox before making one.
class ChallengeRun {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60;
  using Floors = std::vector<std::vector<int32_t>>;

  explicit ChallengeRun(uint32_t seed = 7) {
    eng::Random::Seed(seed);
    game::ConfigurePhysicsLayers();
    game::RegisterPiecePrefabs();
    RegisterBareDialog<game::UIOneMoreChance>("UIOneMoreChance");
    RegisterBareDialog<game::UITipPayConfirm>("UITipPayConfirm");
    RegisterBareDialog<game::UIPause>("UIPause");
    RegisterBareDialog<game::UITipNoStars>("UITipNoStars");
    RegisterBareDialog<game::UITipVideoUnavailable>("UITipVideoUnavailable");
    RegisterBareDialog<game::UIDailyChallengeWin>("UIDailyChallengeWin");
    RegisterBareDialog<game::UIDailyChallengeLose>("UIDailyChallengeLose");

    canvas = scene.CreateObject("Canvas");
    canvas->transform().MakeRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1080, 1920}, {0, 0});
    canvas->AddComponent<eng::CanvasScaler>();
    canvas->AddComponent<eng::Canvas>()->Fit({540, 960});
    canvas->AddComponent<eng::EventSystem>();
    eng::Input::SetState(&input);

    control = canvas->AddComponent<game::UIControl>();
    control->canvas = canvas;
    screen = game::BuildChallengeScreen(canvas);
    control->uiGameChallenge = screen;
    Frames(20);  // the controller's start-up, one step a frame
  }
  ~ChallengeRun() { eng::Input::SetState(nullptr); }
  ChallengeRun(const ChallengeRun&) = delete;
  ChallengeRun& operator=(const ChallengeRun&) = delete;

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

  void Frame() {
    input.NewFrame();
    for (const auto& [action, at] : pending_) input.InjectPointer(action, at);
    pending_.clear();
    scene.Update(kFrameSeconds);
    scene.EndFrame();
  }
  /// A frame in which the back key is pressed.
  void PressBack() {
    input.NewFrame();
    input.InjectBack();
    scene.Update(kFrameSeconds);
    scene.EndFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) { Frames(static_cast<int>(std::ceil(s / kFrameSeconds))); }
  bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds / kFrameSeconds); ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  /// Shows the screen (the level starts) and lets the field slide into place.
  void ShowGame() {
    screen->Show(true);
    Seconds(1.5f);
  }

  /// A finger event for the next frame, in input pixels (y down).
  void Pointer(eng::PointerAction action, eng::Vec2 at) { pending_.emplace_back(action, at); }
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
    const eng::Vec2 start{270, 480};
    const eng::Vec2 end = start + eng::Vec2{std::cos(degrees * eng::kDegToRad), -std::sin(degrees * eng::kDegToRad)} * 200;
    Drag(start, {end, end});
  }
  /// Fires along `degrees` and runs until the turn has ended and the next floor has slid in.
  bool PlayTurn(float degrees, float maxSeconds = 90) {
    DragAt(degrees);
    game::PlayerChallenge& p = player();
    if (!RunUntil([&] { return p.TurnInProgress(); }, 2)) return false;
    if (!RunUntil([&] { return !p.TurnInProgress() && p.mRecycleBalls.empty(); }, maxSeconds)) return false;
    Seconds(1.0f);  // the next floor's wait and slide
    return true;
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
  [[nodiscard]] std::string Label(const eng::Handle<eng::Text>& label) const { return label ? label->text : "<none>"; }
  [[nodiscard]] bool Shown(const eng::Handle<eng::Text>& label) const {
    return label && label->gameObject()->activeSelf();
  }
  template <class T>
  [[nodiscard]] int CountLive() {
    return static_cast<int>(scene.FindObjectsOfType<T>(true).size());
  }

  eng::Scene scene;
  eng::InputState input;
  eng::GameObject* canvas = nullptr;
  game::UIControl* control = nullptr;
  game::UIGameChallenge* screen = nullptr;

 private:
  std::vector<std::pair<eng::PointerAction, eng::Vec2>> pending_;

  template <class T>
  static void RegisterBareDialog(const std::string& name) {
    eng::Prefabs::Register("Prefabs/" + name, [name](eng::GameObject* parent) {
      eng::GameObject* g = parent->AddChild(name);
      g->transform().MakeRect({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
      g->AddComponent<T>();
      return g;
    });
  }
};

}  // namespace testsupport
